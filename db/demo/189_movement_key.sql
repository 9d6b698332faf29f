-- The production order (kept and printed with the sales vouchers, as the work
-- order) and the reception from a purchase order, as the stock side reads
-- them: both bring goods in; a reception is on the purchases' credit side.
-- Neither counts in the IVA book.
INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA, ES, Signo, DebeHaber) VALUES ('OP', '   1', 'ORDEN DE PRODUCCION', 'Ventas', 'E', NULL, NULL)
INSERT INTO V_TA_Cpte (Codigo, TALONARIO, DESCRIPCION, SISTEMA, ES, Signo, DebeHaber) VALUES ('IR', '   1', 'INGRESO POR RECEPCION', 'Compras', 'E', NULL, 'H')
