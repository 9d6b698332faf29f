-- The line grids' settings as the company runs them, and the vouchers the
-- voucher class answers about: invoice A 4512 of Tito Romero with two credit
-- notes made from it (the second cancelled the same day), the delivery note
-- of the builders' yard order with its stock issues (the nails went out whole,
-- 9 of the 15 kg of wire so far), and the charges on Tito Romero's account.

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'PideDepositoEnCptes',            'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NoMostrarImportesEnOT',          'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'V_ListaPreciosPorItemArticulos', 'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'ConfirmaUDEquiv',                'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'V_DescuentoPorArticulos',        'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'ComprasDescuentoPorArticulo',    'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'TransporteCombustibles',         'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'entregado_mostrador',            'NO', NULL, 0)

INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, TELEFONO, FECHA, Moneda, Importe, CondicionIva, ComprobanteOrigen, TcOrigen, COMPLEMENTOORIGEN, ANULADA)
    VALUES ('000100000213A', 'NC', '1001', 'TITO ROMERO', '0341 156 112233', '20240308', '1', 12450.75, '1', '000100004512A', 'FC', 0, 0)
INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, TELEFONO, FECHA, Moneda, Importe, CondicionIva, ComprobanteOrigen, TcOrigen, COMPLEMENTOORIGEN, ANULADA)
    VALUES ('000100000214A', 'NC', '1001', 'TITO ROMERO', '0341 156 112233', '20240308', '1', 3100.00, '1', '000100004512A', 'FC', 0, 1)

INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia) VALUES ('                        5', '20240314', '   1', 'RM', 25, 0, '000100000305X', 1)
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia) VALUES ('                        6', '20240314', '   1', 'RM', 6, 0, '000100000305X', 2)
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia) VALUES ('                        6', '20240316', '   1', 'RM', 3, 0, '000100000305X', 3)

INSERT INTO V_MV_CargosAplicados (CUENTA, FECHA, CONCEPTO, IMPORTE, SALDO) VALUES ('1001', '20240301', 'FLETE A OBRA', 8500, 8500)
INSERT INTO V_MV_CargosAplicados (CUENTA, FECHA, CONCEPTO, IMPORTE, SALDO) VALUES ('1001', '20240310', 'INTERES POR MORA', 1432.60, 716.30)
