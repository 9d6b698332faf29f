-- Lookups of Distribuidora Los Alamos: at most 500 rows a lookup; stock
-- colours of article rows (Windows colour numbers: green with stock and no
-- reorder point, blue above it, red below it, grey otherwise); the names of
-- the eight price classes; reorder points; states and deposits.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'TopConsArt',  '500',      NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'Stk_Nivel1',  '32768',    NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'Stk_Nivel2',  '16711680', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'Stk_Nivel3',  '255',      NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'Stk_Nivel4',  '8421504',  NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NOM_PCLASE1', 'Contado',         NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NOM_PCLASE2', 'Cuenta Corriente', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NOM_PCLASE3', 'Mayorista',        NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NOM_PCLASE4', 'Revendedor',       NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NOM_PCLASE5', 'Oferta',           NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NOM_PCLASE6', 'Tarjeta',          NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NOM_PCLASE7', 'Distribuidor',     NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NOM_PCLASE8', 'Empleados',        NULL, 0)

-- Reorder points of a few fast movers.
UPDATE Quendaril SET PUNTOPEDIDO = 50 WHERE IDARTICULO = '                        1'
UPDATE Quendaril SET PUNTOPEDIDO = 24 WHERE IDARTICULO = '                        2'
UPDATE Quendaril SET PUNTOPEDIDO = 10 WHERE IDARTICULO = '                        3'

INSERT INTO V_TA_STATUS (CodigoEstado, Descripcion, Tipo) VALUES ('   1', 'PENDIENTE',  1)
INSERT INTO V_TA_STATUS (CodigoEstado, Descripcion, Tipo) VALUES ('   2', 'EN PREPARACION', 1)
INSERT INTO V_TA_STATUS (CodigoEstado, Descripcion, Tipo) VALUES ('   3', 'DESPACHADO', 1)
INSERT INTO V_TA_STATUS (CodigoEstado, Descripcion, Tipo) VALUES ('   4', 'ANULADO',    2)

INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, Unidad) VALUES ('   1', 'DEPOSITO CENTRAL ROSARIO', '   1')
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, Unidad) VALUES ('   2', 'SUCURSAL FUNES',           '   1')
INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, Unidad) VALUES ('   3', 'MOSTRADOR CASILDA',        '   2')
