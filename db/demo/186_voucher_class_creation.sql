-- How each voucher type moves stock and counts in the IVA book, and the types
-- the stock side names that the demo had not yet: stock transfer and purchase
-- delivery note. The builders' yard production order 000100000012 has had its
-- inputs consumed; the lots already given by the automatic numbering start
-- with a blank. Invoices A print 30 lines a form.
UPDATE V_TA_Cpte SET ES = 'S', DebeHaber = 'D' WHERE Codigo = 'FC'
UPDATE V_TA_Cpte SET ES = 'E', DebeHaber = 'H' WHERE Codigo = 'NC'
UPDATE V_TA_Cpte SET ES = '',  DebeHaber = 'D' WHERE Codigo = 'ND'
UPDATE V_TA_Cpte SET ES = 'S', DebeHaber = 'D' WHERE Codigo = 'RM'
UPDATE V_TA_Cpte SET ES = 'E', DebeHaber = 'H' WHERE Codigo = 'FCC'
UPDATE V_TA_Cpte SET DebeHaber = 'D' WHERE Codigo = 'FP'
INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA, ES, Signo, DebeHaber) VALUES ('TR',  '   1', 'TRANSFERENCIA ENTRE DEPOSITOS', 'STOCK', 'S', NULL, NULL)
INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA, ES, Signo, DebeHaber) VALUES ('RMC', '   1', 'REMITO DE COMPRA', 'Compras', 'E', NULL, 'H')
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, NroLote, TC_ORIGEN, IDCOMPROBANTE_ORIGEN, Secuencia) VALUES ('                        5', '20240320', '   1', 'spnl', -4, 0, '000100000013', NULL, 'OP', '000100000012', 1)
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, NroLote, TC_ORIGEN, IDCOMPROBANTE_ORIGEN, Secuencia) VALUES ('                        6', '20240320', '   1', 'OP', 2, 0, '000100000012', '                        9', NULL, NULL, 1)
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, NroLote, TC_ORIGEN, IDCOMPROBANTE_ORIGEN, Secuencia) VALUES ('                        6', '20240321', '   1', 'IR', 10, 0, '000100000044', '                       10', NULL, NULL, 1)
UPDATE TA_CONFIG_IMP_CPTE SET CantLineas = '30' WHERE TC = 'FC' AND LETRA = 'A'
