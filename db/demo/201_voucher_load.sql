-- The loader's settings as a new installation has them; an order taken by
-- the salesmen's handhelds (branch 9999) still without internal tax, IVA or
-- prepared quantities; a work order with its tasks and other concepts
-- charged to accounts; and one purchase invoice number that two suppliers
-- used.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'SeparadorHora',        ':',  NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'PreciosFinales',       'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'FacturaNPPreparadas',  'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'OrdenaPorCodigo',      'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'EntregaParcialRemito', 'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'DescargaStockRemitos', 'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'PideBultosAPP',        'NO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NoConvertirBLaKG',     'NO', NULL, 0)
GO

-- The handheld order: amounts without IVA, no internal tax, a whole box to
-- invoice of which the warehouse prepared less.
INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, Importe, CondicionIva, IdReparto, Cotizacion)
VALUES ('999900000017X', 'NP', '1001', 'TITO ROMERO', '20241112', 17500, '1', 3, 1)
GO
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, CANTIDAD, CANTIDADAFACTURAR, IMPORTE_S_IVA, IMPORTE, ALICIVA, TOTAL, Impuestos, Exento)
VALUES ('NP', '999900000017X', 0, '                        1', 1, 'MARTILLO CARPINTERO 25MM MANGO MADERA', 2, 2, 8450, 8450, 21, 16900, 0, 0)
GO
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, DESCRIPCION, CANTIDAD, CANTIDADAFACTURAR, IMPORTE_S_IVA, IMPORTE, ALICIVA, TOTAL, Impuestos, Exento)
VALUES ('NP', '999900000017X', 0, '                        5', 2, 'CLAVO PUNTA PARIS 2 PULGADAS', 10, 10, 60, 60, 21, 600, 0, 0)
GO
INSERT INTO mv_preparacion (fecha, usuario) VALUES ('20241112 16:10:00', 'DEPOSITO')
GO
INSERT INTO mv_preparacion_detalles (idpreparacion, tc, idcomprobante, IdArticulo, cantidad, Cantidadpreparada)
VALUES (2, 'NP', '999900000017X', '                        5', 10, 6)
GO

-- A work order: assembly and painting, the freight and the stay charged to
-- their accounts, and a line under a heading account.
INSERT INTO V_MV_CPTE (IDCOMPROBANTE, TC, CUENTA, NOMBRE, FECHA, Importe, CondicionIva, IdReparto, Cotizacion)
VALUES ('000100000051X', 'OT', '1001', 'TITO ROMERO', '20241113', 38720, '1', 0, 1)
GO
INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, SECUENCIA, Descripcion, Horas, ValorHora, Total, valorHora_S_Iva, descripcionadicional, FechaEstInicio, FechaEstFin, IdTecnico, Prioridad, Usuario, NroExp)
VALUES ('OT', '000100000051X', 0, 'MONT', 1, 'MONTAJE DE ESTANTERIAS', 90, 6050, 9075, 5000, 'Deposito del fondo', '20241114', '20241115', '   2', '2 urgente', 'MARTA', 'EXP-2024-118')
GO
INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, SECUENCIA, Descripcion, Horas, ValorHora, Total, valorHora_S_Iva, descripcionadicional, FechaEstInicio, FechaEstFin, IdTecnico, Prioridad, Usuario, NroExp)
VALUES ('OT', '000100000051X', 0, 'PINT', 2, 'PINTURA EPOXI', 240, 4840, 19360, 4000, NULL, '20241115', '20241116', '   2', '1', '1', 'EXP-2024-118')
GO
INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion, Importe, Importe_S_IVA, NroViaje)
VALUES ('OT', '000100000051X', 0, 1, 'OC', '4.1.1.01 Flete a obra, Funes', 7260, 6000, NULL)
GO
INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion, Importe, Importe_S_IVA, NroViaje)
VALUES ('OT', '000100000051X', 0, 2, 'OC', '4.0.0.00 Ingresos varios', 1210, 1000, NULL)
GO
INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion, Importe, Importe_S_IVA, NroViaje)
VALUES ('OT', '000100000051X', 0, 3, 'OC', '101 Estadia del montador', 2015, 2015, NULL)
GO

-- Invoice 0003-00000458 A of two suppliers.
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, ID, NOMBRE, Cotizacion, CondicionIva)
VALUES ('FCC', '000300000458A', '2001', '20241105', 10225.7, 501, 'FERRETERA DEL LITORAL S.A.', 1, '1')
GO
INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, IMPORTE, ID, NOMBRE, Cotizacion, CondicionIva)
VALUES ('FCC', '000300000458A', '2003', '20241108', 3630, 502, 'YERBATERA MISIONERA S.R.L.', 1, '1')
GO
INSERT INTO C_MV_CPTETAREAS (TC, IDCOMPROBANTE, CUENTA, IDTAREA, HORAS, Descripcion, ValorHora, valorHora_S_Iva, Total)
VALUES ('FCC', '000300000458A', '2001', 'ARMA', 60, 'ARMADO EN PROVEEDOR', 1210, 1000, 1210)
GO
INSERT INTO C_MV_CPTE_Observ (TC, IDCOMPROBANTE, CUENTA, TIPO_OBS, SECUENCIA, Observacion, Importe, Importe_S_IVA)
VALUES ('FCC', '000300000458A', '2001', 'OC', 1, 'Flete', 605, 500)
GO
INSERT INTO C_MV_CPTE_Observ (TC, IDCOMPROBANTE, CUENTA, TIPO_OBS, SECUENCIA, Observacion, Importe, Importe_S_IVA)
VALUES ('FCC', '000300000458A', '2003', 'OC', 1, 'Seguro de carga', 3630, 3000)
GO
