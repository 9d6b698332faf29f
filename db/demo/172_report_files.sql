-- Report files of Distribuidora Los Alamos: the forms of its sale vouchers
-- (the counter's first station prints its B invoices on a form of its own),
-- the payment order form that liquidations borrow, the voucher books with the
-- purchases book, the two counter invoices of March 2024 issued in the main
-- unit, the A one authorised electronically, and the main unit's form folder.

INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('FC-A', 'FacturaA', NULL, 'FacturaA_Duplicado', NULL)
INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('FC-B', 'FacturaB', NULL, NULL, NULL)
INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('CAJA01|vendedor|FC-B', 'C:\JVK\Formularios\Mostrador\FacturaB_80mm.rpt', NULL, NULL, NULL)
INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('NC-A', 'NotaCreditoA', NULL, NULL, NULL)
INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('RM-R', 'Remito', 'Remito', 'Remito_Transportista', NULL)
INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('OPG-X', 'OrdenPago', NULL, NULL, NULL)

INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('FC', '   1', 'FACTURA', 'Ventas')
INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('NC', '   1', 'NOTA DE CREDITO', 'Ventas')
INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('ND', '   1', 'NOTA DE DEBITO', 'Ventas')
INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('RM', '   1', 'REMITO', 'Ventas')
INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('OPG', '   1', 'ORDEN DE PAGO', 'Tesoreria')
INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('FCC', '   1', 'FACTURA DE COMPRA', 'Compras')

UPDATE V_MV_CPTE SET UNEGOCIO = '   1' WHERE TC = 'FC' AND IDCOMPROBANTE IN ('000100004512A', '000100004513B')

INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, Fecha_CPTE, CAE) VALUES ('FC', '000100004512A', 1, '20240305', '74102938475612')

UPDATE V_TA_UnidadNegocio SET ruta_reporte = 'C:\JVK\Formularios\CasaCentral' WHERE CODIGO = '   1'
