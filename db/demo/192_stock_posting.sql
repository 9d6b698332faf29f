-- Stock movements go to the main deposit and count as inventory adjustments
-- unless the voucher names its own; receptions need no prior "IR" voucher.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'DepositoDefault', '1')
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'MotivoStockDefault', '5')
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'IR_Oblig', 'NO')
