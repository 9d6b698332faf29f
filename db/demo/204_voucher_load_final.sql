-- What a stored voucher's amounts, lots and measures bring into a new one:
-- pine boards sold by the strip with their measures (a timber yard's sale of
-- two lots of equal boards; "MADERERA" stays "NO" here), a purchase of
-- sliced ham whose lot the stock movement recorded, an advance billed on
-- proformas, and a delivery note to the counter priced from the wholesale
-- list at final prices, with the pliers that are exempt by law.
INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('TIR', 'TIRA')
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'MAD_TIRAS', 'TIR', NULL, 0)
GO

-- The board and the advance as the item window stores them (the board's
-- measures flag is the yard's, off while "MADERERA" is "NO").
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, DescripAbrev, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, Moneda, TasaIVA, CuentaContable, CuentaContableC, Ubicacion_Habitual)
    VALUES ('TABLA-PINO', 'TABLA DE PINO CEPILLADA', 'TABLA PINO', 'TIR', '   1', '01', '   1', 1100.0, '   1', 21, '4.1.01', '5.1.01', 'B-01-01')
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, DescripAbrev, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, Moneda, TasaIVA, CuentaContable, CuentaContableC, Ubicacion_Habitual)
    VALUES ('ANTICIPO-FP', 'ANTICIPO A CUENTA DE FACTURA PROFORMA', 'PROFORMA', 'UN', '   1', '01', '   1', 0, '   1', 21, '4.1.01', '5.1.01', 'B-01-01')
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('TABLA-PINO', 'TIR', 'TIR', 1, 0)
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('ANTICIPO-FP', 'UN', 'UN', 1, 0)
GO

-- The boards: ten of 1 x 6 inches by 10 feet, five of the same board by 16
-- feet, and four of 2 x 6 by 10 feet, all at 1,500 the square foot.
INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, Moneda, Importe, CondicionIva, IdReparto, Cotizacion)
    VALUES ('000100000241A', 'FC', '1002', 'FERRETERIA EL TORNILLO S.R.L.', '20241122', '1', 235950.0, '1', 0, 1)
GO
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, IdUnidadBase, CANTIDAD, CantidadUd, Equiv_UDBase, Espesor, ancho, Ud_Pr, Importe_Ud, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, PorcDto, Impuestos, Exento)
    VALUES ('FC', '000100000241A', 0, 'TABLA-PINO', 1, 'TABLA DE PINO CEPILLADA 1 X 6 X 10', 'TIR', 'TIR', 10, 1, 10, 1, 6, 'P2', 1500, 9075.0, 7500.0, 21, 90750.0, 0, 0, 0)
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, IdUnidadBase, CANTIDAD, CantidadUd, Equiv_UDBase, Espesor, ancho, Ud_Pr, Importe_Ud, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, PorcDto, Impuestos, Exento)
    VALUES ('FC', '000100000241A', 0, 'TABLA-PINO', 2, 'TABLA DE PINO CEPILLADA 1 X 6 X 16', 'TIR', 'TIR', 5, 1, 16, 1, 6, 'P2', 1500, 14520.0, 12000.0, 21, 72600.0, 0, 0, 0)
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, IdUnidadBase, CANTIDAD, CantidadUd, Equiv_UDBase, Espesor, ancho, Ud_Pr, Importe_Ud, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, PorcDto, Impuestos, Exento)
    VALUES ('FC', '000100000241A', 0, 'TABLA-PINO', 3, 'TABLA DE PINO CEPILLADA 2 X 6 X 10', 'TIR', 'TIR', 4, 1, 10, 2, 6, 'P2', 1500, 18150.0, 15000.0, 21, 72600.0, 0, 0, 0)
GO

-- Six kilograms of sliced ham from the dairy, bought before its cost rose;
-- the line has no lot, the stock movement of the invoice has it.
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, ID, NOMBRE, Cotizacion, CondicionIva)
    VALUES ('FCC', '000300000460A', '2005', '20241125', 62436.0, 503, 'LACTEOS D''ALESSANDRO HNOS.', 1, '1')
GO
INSERT INTO C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, IdUnidadBase, CANTIDAD, Equiv_UDBase, IMPORTE, IMPORTE_S_IVA, ALICIVA, Impuestos, Exento, TOTAL, Costo, Precio_Lista, CodigoArtProveedor)
    VALUES ('FCC', '000300000460A', '2005', '                       18', 1, 'JAMON COCIDO FETEADO', 'KG', 'KG', 6, 1, 10406.0, 8600.0, 21, 0, 0, 62436.0, 8600.0, 8600.0, 'JCF-6')
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, NroLote)
    VALUES ('                       18', '20241125', '   1', 'FCC', 6, 8600.0, '000300000460A', 1, 'L2411-25')
GO

-- An advance on a proforma invoice, next to the cheese it pays for.
INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, TELEFONO, FECHA, Moneda, Importe, CondicionIva, IdReparto, Cotizacion)
    VALUES ('000200000034A', 'FP', '1001', 'TITO ROMERO', '0341 156 112233', '20241126', '1', 91745.0, '1', 0, 1)
GO
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, IdUnidadBase, CANTIDAD, CantidadUd, Equiv_UDBase, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, PorcDto, Impuestos, Exento)
    VALUES ('FP', '000200000034A', 0, '                       16', 1, 'QUESO CREMOSO HORMA', 'KG', 'KG', 5, 1, 1, 8349.0, 6900.0, 21, 41745.0, 0, 0, 0)
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, IdUnidadBase, CANTIDAD, CantidadUd, Equiv_UDBase, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, PorcDto, Impuestos, Exento)
    VALUES ('FP', '000200000034A', 0, 'ANTICIPO-FP', 2, 'ANTICIPO A CUENTA DE FACTURA PROFORMA', 'UN', 'UN', 1, 1, 1, 50000.0, 50000.0, 0, 50000.0, 0, 0, 1)
GO

-- A delivery note to the counter (IVA condition 3) from the wholesale list:
-- the yerba and the noodles keep their final totals; the pliers carry none.
INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, Moneda, Importe, CondicionIva, IdReparto, Cotizacion)
    VALUES ('000200001210R', 'RM', '1002', 'MOSTRADOR', '20241127', '1', 105479.95, '3', 0, 1)
GO
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, IdUnidadBase, CANTIDAD, CantidadUd, Equiv_UDBase, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, TotalFinal, PorcDto, Impuestos, Exento, idLista)
    VALUES ('RM', '000200001210R', 0, '                        9', 1, 'YERBA MATE SUAVE 1KG', 'UN', 'UN', 10, 1, 1, 4459.5, 4459.5, 21, 44595.0, 53959.95, 0, 0, 0, '   1')
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, IdUnidadBase, CANTIDAD, CantidadUd, Equiv_UDBase, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, TotalFinal, PorcDto, Impuestos, Exento, idLista)
    VALUES ('RM', '000200001210R', 0, '                       10', 2, 'FIDEOS TIRABUZON 500G', 'UN', 'UN', 20, 1, 1, 1100.0, 1100.0, 21, 22000.0, 26620.0, 0, 0, 0, '   1')
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, IDUNIDAD, IdUnidadBase, CANTIDAD, CantidadUd, Equiv_UDBase, IMPORTE, IMPORTE_S_IVA, ALICIVA, TOTAL, TotalFinal, PorcDto, Impuestos, Exento, idLista)
    VALUES ('RM', '000200001210R', 0, '                      142', 3, 'PINZA UNIVERSAL 8 PULG', 'UN', 'UN', 2, 1, 1, 12450.0, 10290.0, 21, 24900.0, NULL, 0, 0, 0, NULL)
GO
