-- Inputs drawn by lot: the basket's yerba comes in two lots in deposit 1, the
-- older one first; a second cheese blend, for gratin, given as 60/40; the
-- cheeses' lots in both deposits with their shelf positions, and the hammer
-- drills of the branch deposit by serial number.

UPDATE Quendaril SET USALOTE = 1 WHERE IDARTICULO = '                        9'
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES ('                        9', '   1', 'YM-2409-114', NULL, 'G-02-1', 18)
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES ('                        9', '   1', 'YM-2410-031', NULL, 'G-02-2', 40)
INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES ('                        9', 'UN  ', '   1', 58)
INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES ('                        9', 'BU  ', '   1', 5.8)

INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, Moneda, TasaIVA, ActualizaCosto, InsumosPorPorcentaje, CuentaContable, CuentaContableC, Ubicacion_Habitual)
    VALUES ('MIX-GRATINAR', 'QUESO PARA GRATINAR MEZCLA CREMOSO Y REGGIANITO', 'KG', '   6', '0601', '   1', 8860.0, '   1', 21, 0, 1, '4.1.01', '5.1.02', 'B-01-01')
INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('MIX-GRATINAR', 1, '                       16', 'KG', 60, 0)
INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('MIX-GRATINAR', 2, '                       17', 'KG', 40, 0)

INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES ('                       16', '   1', 'QC-241018', NULL, 'F-01-1', 12.4)
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES ('                       16', '   1', 'QC-241102', NULL, 'F-01-2', 21.75)
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES ('                       16', '   2', 'QC-241102', NULL, 'C-03-1', 8.2)
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES ('                       17', '   1', 'QR-240905', NULL, 'F-02-1', 6.3)
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES ('                       17', '   2', 'QR-240905', NULL, 'C-03-2', 2.5)
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES ('                       17', '   2', 'QR-241020', NULL, 'C-03-2', 9.8)
INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES ('                       16', 'KG  ', '   1', 34.15)
INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES ('                       16', 'KG  ', '   2', 8.2)
INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES ('                       17', 'KG  ', '   1', 6.3)
INSERT INTO STK_SALDOS_UNIDADES (IDARTICULO, EQUIVALENCIA, IDDEPOSITO, STOCK) VALUES ('                       17', 'KG  ', '   2', 12.3)

INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES ('TAL-IMP13', '   2', NULL, 'PT750-2411-0101', 'E-05-3', 1)
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES ('TAL-IMP13', '   2', NULL, 'PT750-2411-0102', 'E-05-3', 1)
INSERT INTO STK_SERIES_Y_LOTES (IdArticulo, IDDEPOSITO, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES ('TAL-IMP13', '   2', NULL, 'PT750-2411-0103', 'E-05-4', 1)
