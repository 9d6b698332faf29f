-- The retail window's whole-record check: a sale list's real mark-up may not
-- fall below the base mark-up of the article's family (ELECTRICIDAD 30, its
-- sub-families without a base of their own take it).
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'MarkUpBase', 'SI', NULL, 0)
