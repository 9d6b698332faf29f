-- Default printer set-up of the vouchers printed at the counter: invoices A
-- are previewed on the screen and printed twice, receipts and payment orders
-- go to the office laser, orders to the kitchen printer.
INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, CantLineas, DestinoDefault)
    VALUES ('FC', 'A', NULL, 'HP LaserJet Oficina|', '2', '60', 'Pantalla')
INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, CantLineas, DestinoDefault)
    VALUES ('CB', 'X', NULL, 'HP LaserJet Oficina|', '1', '60', 'Impresora')
INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, CantLineas, DestinoDefault)
    VALUES ('PG', 'X', NULL, 'HP LaserJet Oficina|', '1', '60', 'Impresora')
INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, impresora, CantCopias, CantLineas, DestinoDefault)
    VALUES ('PE', 'X', NULL, '', '1', '40', 'Comandera : COCINA')
GO
