-- What the voucher forms of Distribuidora Los Alamos print about the company:
-- the rest of its address, its phone, the legend under the invoices and the
-- copies of an electronic invoice; the IVA conditions; the voucher books of
-- proformas, manual entries, stock adjustments and purchase credit notes;
-- and the forms of the stock vouchers and of purchase invoices A.

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'CPOSTAL',             '2000', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'LOCALIDAD',           'ROSARIO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'PROVINCIA',           'SANTA FE', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'TELEFONO',            '0341 4217788', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'LEYENDACOMPROBANTES', 'GRACIAS POR SU COMPRA', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'copias_efactura',     '2', NULL, 0)

INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES (1, 'RESPONSABLE INSCRIPTO')
INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES (4, 'SUJETO EXENTO')
INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES (5, 'CONSUMIDOR FINAL')
INSERT INTO TA_CONDIVA (Codigo, DESCRIPCION) VALUES (6, 'RESPONSABLE MONOTRIBUTO')

INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('FP', '   1', 'FACTURA PROFORMA', 'Ventas')
INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('AS', '   1', 'ASIENTO MANUAL', 'Contable')
INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('AJ', '   1', 'AJUSTE DE STOCK', 'Stock')
INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA) VALUES ('NCC', '   1', 'NOTA DE CREDITO DE COMPRA', 'Compras')

INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('STK5', 'STK5', NULL, NULL, NULL)
INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) VALUES ('FCC-A', 'FCC-A', NULL, NULL, NULL)
