-- The web shop's FTP upload: no account, no host and no fallback server, so
-- that nothing leaves the machine; the shop's user and password take their
-- defaults while blank.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'FTP_CODIGOCTA',           '', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'FTP_SERVIDORWEB',         '', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'FTP_USUARIOWEB',          '', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'FTP_CLAVEWEB',            '', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'FTP_SERVIDORALTERNATIVO', '', NULL, 0)
