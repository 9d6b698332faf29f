-- A supermarket station's keys over the demo rows (the database "demoretail"):
-- the retail item window on both roads, several currencies, the sale grid's
-- classes 4 to 7 with their names (sale, competitor survey, suggested and
-- offer), the family's base mark-up checked, VAT 21 %, sizes and colours.
DELETE FROM TA_CONFIGURACION WHERE CLAVE IN ('RETAIL', 'USAMULTILESMONEDAS', 'ClasePrecioVenta', 'ClasePrecioCompulsa',
    'ClasePrecioSugerido', 'ClasePrecioOferta', 'NOM_PCLASE4', 'NOM_PCLASE5', 'NOM_PCLASE6', 'NOM_PCLASE7', 'MarkUpBase',
    'PIVA', 'TallesHabilitados', 'ColoresHabilitados')
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'RETAIL',              'SI', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'USAMULTILESMONEDAS',  'SI', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'ClasePrecioVenta',    '4', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'ClasePrecioCompulsa', '5', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'ClasePrecioSugerido', '6', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'ClasePrecioOferta',   '7', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NOM_PCLASE4',         'VENTA', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NOM_PCLASE5',         'COMPULSA', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NOM_PCLASE6',         'SUGERIDO', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'NOM_PCLASE7',         'OFERTA', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'MarkUpBase',          'SI', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'PIVA',                '21', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'TallesHabilitados',   'S,M,L,XL,', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'ColoresHabilitados',  'BLANCO,NEGRO,ROJO,AZUL,VERDE,', NULL, 0)
