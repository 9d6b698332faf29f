-- Demo costs: a hardware kit assembled in three levels (a bag of 100 screws,
-- a fixing kit of two bags and a screwdriver, a tool box with the kit and a
-- hammer) with their packing and assembly tasks and a sale row of the kit; a
-- quotation of printed polyethylene bags; the positions of deposit 1.

-- Tasks: cost of one hour.
INSERT INTO V_TA_Tareas (IdTarea, DESCRIPCION, ValorCosto) VALUES ('EMBO', 'EMBOLSADO', 3600)
INSERT INTO V_TA_Tareas (IdTarea, DESCRIPCION, ValorCosto) VALUES ('ARMA', 'ARMADO DE KITS', 4800)

-- The assembled articles follow the cost of their components.
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, Moneda, TasaIVA, ActualizaCosto)
    VALUES ('BOLSA-T100', 'BOLSA 100 TORNILLOS T1 8X1/2', 'UN', '   1', '010201', '   1', 2910.12, '   1', 21, 1)
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, Moneda, TasaIVA, ActualizaCosto)
    VALUES ('KIT-FIJ', 'KIT FIJACIONES 2 BOLSAS + DESTORNILLADOR', 'UN', '   1', '010201', '   1', 9170.40, '   1', 21, 1)
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, Moneda, TasaIVA, ActualizaCosto)
    VALUES ('CAJA-HERR', 'CAJA DE HERRAMIENTAS ARMADA', 'UN', '   1', '010101', '   1', 17940.56, '   1', 21, 1)

INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('BOLSA-T100', 1, '                        4', 'UN', 100, 0)
INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('KIT-FIJ', 1, 'BOLSA-T100', 'UN', 2, 0)
INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('KIT-FIJ', 2, '                        3', 'UN', 1, 0)
INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('CAJA-HERR', 1, 'KIT-FIJ', 'UN', 1, 0)
INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('CAJA-HERR', 2, '                        1', 'UN', 1, 0)

INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Minutos, Segundos) VALUES ('BOLSA-T100', 'EMBO', 1, 0)
INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Minutos, Segundos) VALUES ('KIT-FIJ', 'ARMA', 2, 30)
INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Minutos, Segundos) VALUES ('CAJA-HERR', 'ARMA', 4, 0)
-- The costs as the window computes them: a task's hours are kept to four
-- decimals (1 minute = 0.0167 h), so the packing adds 60.12 and the assembly
-- 200.16 and 320.16; the component cost is stored beside the cost.
UPDATE Quendaril SET CostoInsumos = COSTO WHERE IDARTICULO IN ('BOLSA-T100', 'KIT-FIJ', 'CAJA-HERR')

INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO4, IDMONEDA, Utilidad)
    VALUES ('   1', 'LISTA MAYORISTA', 'KIT-FIJ', 'V', 1, 9170.40, 14500.0, 14741.00, '   1', 30)

-- Printed polyethylene bags, quoted from the film, the printing and the extrusion.
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, Moneda, TasaIVA)
    VALUES ('PEBD-FILM', 'POLIETILENO BAJA DENSIDAD FILM', 'KG', '   4', '02', '   2', 2100.0, '   1', 21)
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, Moneda, TasaIVA)
    VALUES ('IMP-1COLOR', 'IMPRESION FLEXOGRAFICA 1 COLOR (POR METRO)', 'M', '   4', '02', '   2', 14.0, '   1', 21)
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, Moneda, TasaIVA)
    VALUES ('EXTRUSION', 'EXTRUSION DE FILM (POR KG)', 'KG', '   4', '02', '   2', 650.0, '   1', 21)
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, PRECIO1, Moneda, TasaIVA)
    VALUES ('BOLSA-50X60', 'BOLSA POLIETILENO 50X60 IMPRESA LOS ALAMOS', 'UN', '   4', '02', '   1', 0, 0, '   1', 21)
INSERT INTO v_mv_cotizar (IdCotizacion, IdArticulo, Cot_fecha, cot_lista, Cot_Material, Cot_CodImpresion, Cot_Extrusion,
        Cot_Ancho, Cot_Largo, Cot_micrones, Cot_Pesoesp, Cot_Bolsas, cot_colorpor, Cot_ColorValorKg, cot_caras,
        Cot_Cant5, Cot_Cant6, Cot_Cant7, Cot_PorRecargo, Cot_porutilidad)
    VALUES (1, 'BOLSA-50X60', '20260310', NULL, 'PEBD-FILM', 'IMP-1COLOR', 'EXTRUSION',
        50, 60, 50, 0.92, 1000, '0', 0, '1', '0', '0', '0', '10', '25')

-- Deposit 1: a hammer shelf, a fixings shelf, the resale-goods aisle and free positions.
INSERT INTO ma_posiciones (IdDeposito, IdPosicion, IdArticulo, IdFamilia, IdTipo, IdRubro, TITULO, ordeningreso, idunidad, capacidad)
    VALUES ('   1', 'A-01-01', '                        1', NULL, NULL, NULL, 0, 1, 'UN', 200)
INSERT INTO ma_posiciones (IdDeposito, IdPosicion, IdArticulo, IdFamilia, IdTipo, IdRubro, TITULO, ordeningreso, idunidad, capacidad)
    VALUES ('   1', 'A-01-02', NULL, '0102', NULL, NULL, 0, 2, 'UN', 5000)
INSERT INTO ma_posiciones (IdDeposito, IdPosicion, IdArticulo, IdFamilia, IdTipo, IdRubro, TITULO, ordeningreso, idunidad, capacidad)
    VALUES ('   1', 'B-00', NULL, NULL, NULL, NULL, 1, 0, NULL, NULL)
INSERT INTO ma_posiciones (IdDeposito, IdPosicion, IdArticulo, IdFamilia, IdTipo, IdRubro, TITULO, ordeningreso, idunidad, capacidad)
    VALUES ('   1', 'B-01-01', NULL, NULL, NULL, NULL, 0, 3, 'BU', 40)
INSERT INTO ma_posiciones (IdDeposito, IdPosicion, IdArticulo, IdFamilia, IdTipo, IdRubro, TITULO, ordeningreso, idunidad, capacidad)
    VALUES ('   1', 'B-01-02', NULL, NULL, NULL, NULL, 0, 4, 'BU', 40)
INSERT INTO ma_posiciones (IdDeposito, IdPosicion, IdArticulo, IdFamilia, IdTipo, IdRubro, TITULO, ordeningreso, idunidad, capacidad)
    VALUES ('   1', 'C-01-01', NULL, NULL, NULL, '   5', 0, 5, 'BU', 60)
