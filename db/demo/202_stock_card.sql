-- Stock card: the older movements in the stock unit; the imported
-- self-drilling screws received by lot into both deposits, one lot used up
-- by the builders' yard's work order, the other sold on the invoice in
-- dollars (its line posted twice, the second annulled); two sledgehammers
-- with their serial numbers; what delivery notes and prepared orders hold
-- reserved.
UPDATE Drelkamor SET CantidadUD = Cantidad, IdUnidad = 'M' WHERE idarticulo = '                        7'
GO
UPDATE Drelkamor SET CantidadUD = Cantidad, IdUnidad = 'UN' WHERE idarticulo = '                        8'
GO
UPDATE Drelkamor SET CantidadUD = Cantidad, IdUnidad = 'KG' WHERE idarticulo = '                       19'
GO

INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                        4', '20261020', '   1', 'IR', 8000, 0.12, '000100000061X', 1, 8000, 'UN', NULL, 'IMP-2411', NULL, 0)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                        4', '20261020', '   2', 'IR', 3000, 0.12, '000100000061X', 2, 3000, 'UN', NULL, 'IMP-2408', NULL, 0)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                        4', '20261209', '   2', 'OT', -3000, 0.12, '000100000042X', 1, -3000, 'UN', NULL, 'IMP-2408', NULL, 0)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                        4', '20261210', '   1', 'FC', -5000, 0.12, '000300000077A', 1, -5000, 'UN', 0.2067, 'IMP-2411', NULL, 0)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                        4', '20261210', '   1', 'FC', -5000, 0.12, '000300000077A', 2, -5000, 'UN', 0.2067, 'IMP-2411', NULL, 1)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                        2', '20261030', '   1', 'IR', 1, 8900, '000100000062X', 1, 1, 'UN', NULL, NULL, 'MZ-0448', 0)
GO
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia, CantidadUD, IdUnidad, PrecioVenta, NroLote, NroSerie, ANULADO)
    VALUES ('                        2', '20261030', '   1', 'IR', 1, 8900, '000100000062X', 2, 1, 'UN', NULL, NULL, 'MZ-0449', 0)
GO

INSERT INTO STK_Reservas (IDARTICULO, IdDeposito, Cantidad) VALUES ('                        4', '   1', 1500)
GO
INSERT INTO STK_Reservas (IDARTICULO, IdDeposito, Cantidad) VALUES ('                        4', '   2', 0)
GO
INSERT INTO STK_Reservas (IDARTICULO, IdDeposito, Cantidad) VALUES ('                       19', '   1', 10)
GO
INSERT INTO STK_Reservas (IDARTICULO, IdDeposito, Cantidad) VALUES ('                        2', '   1', 1)
GO
