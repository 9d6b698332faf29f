-- Stock card: the older movements in the stock unit; the dulce de leche
-- bought by lot into both deposits, sold over the counter (one invoice
-- annulled) and sent to the builders' yard's kiosk; two sledgehammers with
-- their serial numbers, one sold; what delivery notes and prepared orders
-- hold reserved.
UPDATE Drelkamor SET CantidadUD = Cantidad, IdUnidad = 'M' WHERE idarticulo = '                        7'
GO
UPDATE Drelkamor SET CantidadUD = Cantidad, IdUnidad = 'UN' WHERE idarticulo = '                        8'
GO
UPDATE Drelkamor SET CantidadUD = Cantidad, IdUnidad = 'KG' WHERE idarticulo = '                       19'
GO

INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES ('FCC', '000300012533A', '2002', '20261028', 385000.00)
GO
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE) VALUES ('FCC', '000300012540A', '2001', '20261030', 17800.00)
GO
INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, TELEFONO, FECHA, Moneda, Importe, CondicionIva)
    VALUES ('000100004640B', 'FC', '1002', 'MOSTRADOR', '0341-4300300', '20261203', '1', 129700.0, '5')
GO
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, Nro_Lote, PorcDto, Impuestos, ControladoPor, CantidadUd, IdUnidadBase, Equiv_UDBase, CANTIDAD_ORIGEN)
    VALUES ('FC', '000100004640B', 0, '                       19', 1, 'DULCE DE LECHE D''ELIA REPOSTERO 10KG', 'KG', 20, 5950.0, 5950.0, 21, 119000.0, 'L2610-118', 0, 0, 0, 20, 'KG', 1, 20)
GO
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, Nro_Serie, PorcDto, Impuestos, ControladoPor, CantidadUd, IdUnidadBase, Equiv_UDBase, CANTIDAD_ORIGEN)
    VALUES ('FC', '000100004640B', 0, '                        2', 2, 'MAZA DE ACERO 1KG MANGO FIBRA', 'UN', 1, 10700.0, 10700.0, 21, 10700.0, 'MZ-0448', 0, 0, 0, 1, 'UN', 1, 1)
GO
INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, TELEFONO, FECHA, Moneda, Importe, CondicionIva, ANULADA)
    VALUES ('000100004641B', 'FC', '1002', 'MOSTRADOR', '0341-4300300', '20261205', '1', 29750.0, '5', 1)
GO
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, Nro_Lote, PorcDto, Impuestos, ControladoPor, CantidadUd, IdUnidadBase, Equiv_UDBase, CANTIDAD_ORIGEN)
    VALUES ('FC', '000100004641B', 0, '                       19', 1, 'DULCE DE LECHE D''ELIA REPOSTERO 10KG', 'KG', 5, 5950.0, 5950.0, 21, 29750.0, 'L2610-118', 0, 0, 0, 5, 'KG', 1, 5)
GO
INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, TELEFONO, FECHA, Moneda, CondicionIva)
    VALUES ('000100000321X', 'RM', '1001', 'TITO ROMERO', '0341 156 112233', '20261211', '1', '1')
GO
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, Nro_Lote, PorcDto, Impuestos, ControladoPor, CantidadUd, IdUnidadBase, Equiv_UDBase, CANTIDAD_ORIGEN)
    VALUES ('RM', '000100000321X', 0, '                       19', 1, 'DULCE DE LECHE D''ELIA REPOSTERO 10KG', 'KG', 30, 5950.0, 5950.0, 21, 178500.0, 'L2610-118', 0, 0, 0, 30, 'KG', 1, 30)
GO

INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                       19', '20261028', '   1', 'FCC', 60, 4250, '000300012533A', 1, 60, 'KG', NULL, 'L2610-118', NULL, 0)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                       19', '20261028', '   2', 'FCC', 30, 4250, '000300012533A', 2, 30, 'KG', NULL, 'L2610-118', NULL, 0)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                       19', '20261203', '   1', 'FC', -20, 4250, '000100004640B', 1, -20, 'KG', 5950, 'L2610-118', NULL, 0)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                       19', '20261205', '   1', 'FC', -5, 4250, '000100004641B', 1, -5, 'KG', 5950, 'L2610-118', NULL, 1)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                       19', '20261211', '   2', 'RM', -30, 4250, '000100000321X', 1, -30, 'KG', 5950, 'L2610-118', NULL, 0)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                        2', '20261030', '   1', 'FCC', 1, 8900, '000300012540A', 1, 1, 'UN', NULL, NULL, 'MZ-0448', 0)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                        2', '20261030', '   1', 'FCC', 1, 8900, '000300012540A', 2, 1, 'UN', NULL, NULL, 'MZ-0449', 0)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                        2', '20261203', '   1', 'FC', -1, 8900, '000100004640B', 2, -1, 'UN', 10700, NULL, 'MZ-0448', 0)
GO

INSERT INTO STK_Reservas (IDARTICULO, IdDeposito, Cantidad) VALUES ('                       19', '   1', 10)
GO
INSERT INTO STK_Reservas (IDARTICULO, IdDeposito, Cantidad) VALUES ('                       19', '   2', 0)
GO
INSERT INTO STK_Reservas (IDARTICULO, IdDeposito, Cantidad) VALUES ('                        2', '   1', 1)
GO
