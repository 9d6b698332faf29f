-- The two counter invoices of March 2024 completed for printing: the A one
-- in pesos (authorised electronically), the B one in dollars; their header
-- and footer observations, and the payment terms printed on the main unit's
-- vouchers.

UPDATE V_MV_CPTE SET Moneda = '1', Importe = 184520.50, CodCpteAfip = 1 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100004512A'
UPDATE V_MV_CPTE SET Moneda = '2', Importe = 1250, CodCpteAfip = 6 WHERE TC = 'FC' AND IDCOMPROBANTE = '000100004513B'

INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion) VALUES ('FC', '000100004512A', 0, 1, 'EN', 'Entregar en deposito de calle Mitre 1450, de 8 a 12 hs.')
INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion) VALUES ('FC', '000100004512A', 0, 2, 'PP', 'Mercaderia viaja por cuenta y orden del cliente.')
INSERT INTO V_MV_CPTE_Observ (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, Tipo_Obs, Observacion) VALUES ('FC', '000100004513B', 0, 1, 'EN', 'Retira Sr. O''Connor con DNI')

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'FormaDePago_UN_1', 'SI', 'Contado o transferencia a la cuenta 0123/4 del Banco Municipal de Rosario', 0)
