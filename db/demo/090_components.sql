-- Demo components of Distribuidora Los Alamos: the article "*" of free-text
-- lines, a gift basket assembled by quantity (three grocery articles and a
-- free-text line for the wrapping) with its packing task, a grated-cheese
-- blend given by percentage, the descriptions of the existing kits' tasks,
-- article categories and the related documents of two articles.

INSERT INTO V_TA_CATEGORIAARTICULO (idcategoria, DESCRIPCION) VALUES ('   7', 'GASEOSAS')
INSERT INTO V_TA_CATEGORIAARTICULO (idcategoria, DESCRIPCION) VALUES ('   8', 'REGALOS EMPRESARIOS')

-- The article "*" that free-text component lines ("*" and a description) name.
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, Moneda, TasaIVA)
    VALUES ('*', 'LINEA DESCRIPTIVA', 'UN', '   3', '030101', '   1', 0, '   1', 21)

-- The basket's cost is figured from its components: its supplier-list price
-- holds the same amount.
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, PRECIO1, Moneda, TasaIVA, ActualizaCosto, InsumosPorPorcentaje)
    VALUES ('KIT-CANASTA', 'CANASTA NAVIDENA YERBA FIDEOS Y ARROZ', 'UN', '   3', '030101', '   1', 7860.0, 7860.0, '   1', 21, 1, 0)
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, COSTO, Moneda, TasaIVA, ActualizaCosto, InsumosPorPorcentaje)
    VALUES ('MIX-RALLADO', 'QUESO RALLADO MEZCLA CREMOSO Y REGGIANITO', 'KG', '   6', '0601', '   1', 8370.0, '   1', 21, 0, 1)

-- The basket: one of each grocery article and the wrapping, which is no article.
INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('KIT-CANASTA', 1, '                        9', 'UN', 1, 0)
INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('KIT-CANASTA', 2, '                       10', 'UN', 2, 0)
INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('KIT-CANASTA', 3, '                       11', 'UN', 1, 0)
INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('KIT-CANASTA', 4, '*CINTA Y TARJETA REGALO', 'UN', 1, 0)
INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Minutos, Segundos, Descripcion) VALUES ('KIT-CANASTA', 'EMBO', 1, 30, 'EMBOLSADO')
INSERT INTO V_MA_INSUMOSTAREAS (IDARTICULO, IdTarea, Minutos, Segundos, Descripcion) VALUES ('KIT-CANASTA', 'ARMA', 3, 0, 'ARMADO DE KITS')

-- The blend: 70 % creamy cheese, 30 % reggianito.
INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('MIX-RALLADO', 1, '                       16', 'KG', 70, 0)
INSERT INTO V_MA_INSUMOS (IdArticulo, Renglon, IdArticuloInsumo, IdUnidadInsumo, Cantidad, ClasePR) VALUES ('MIX-RALLADO', 2, '                       17', 'KG', 30, 0)

UPDATE V_MA_INSUMOSTAREAS SET Descripcion = 'EMBOLSADO' WHERE IdTarea = 'EMBO'
UPDATE V_MA_INSUMOSTAREAS SET Descripcion = 'ARMADO DE KITS' WHERE IdTarea = 'ARMA'

-- Categories: the cola is a drink and a soft drink; the basket a corporate gift.
INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES ('                       14', '   4')
INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES ('                       14', '   7')
INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES ('KIT-CANASTA', '   8')
INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES ('KIT-CANASTA', '   3')

-- Related documents.
INSERT INTO Quendaril_REL (IDARTICULO, ruta_archivo, Observaciones) VALUES ('                        8', 'C:\Documentos\Fichas\lampara_led_9w.pdf', 'Ficha tecnica del fabricante')
INSERT INTO Quendaril_REL (IDARTICULO, ruta_archivo, Observaciones) VALUES ('                        8', 'C:\Documentos\Certificados\seguridad_electrica_led.jpg', 'Certificado de seguridad electrica')
INSERT INTO Quendaril_REL (IDARTICULO, ruta_archivo, Observaciones) VALUES ('                        7', 'C:\Documentos\Fichas\cable_unipolar_2_5.pdf', 'Norma IRAM 247-3')
