-- The retail configuration of the sale grid: survey class 5, suggested 6. The
-- standard window's keys stay as they are; a retail station sets
-- "ClasePrecioVenta" 4 with "NOM_PCLASE4" "VENTA" and "ClasePrecioOferta" 7.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'ClasePrecioCompulsa',   '5', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'ClasePrecioSugerido',   '6', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'CantidadDecimalesMarkup', '2', NULL, 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'RespetarVentaSobreMKUP', 'NO', NULL, 0)

-- Sale lists of the supermarket branches: four single lists, the group
-- "SUPER" of three, and the base list another program keeps (never in the
-- grid). Lists 1 and 2 stand in the groups "MAYORISTAS" and "MINORISTAS".
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('  20', 'LISTA DELIVERY', 'V', '')
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('  21', 'LISTA WEB', 'V', NULL)
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('  27', 'LISTA MOSTRADOR', 'V', NULL)
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('  28', 'LISTA EMPLEADOS', 'V', '')
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('  22', 'SUPER CENTRO', 'V', 'SUPER')
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('  23', 'SUPER NORTE', 'V', 'SUPER')
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO) VALUES ('  24', 'SUPER SUR', 'V', 'SUPER')
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA, GRUPO, ACTUALIZABASE) VALUES ('  25', 'LISTA BASE COSTOS', 'V', NULL, 1)

-- The cola of 2,25 l (article 14, cost 1990) in lists 1 and 2, the four
-- single lists, the group and the base list, with offers by dates and by
-- quantities; the employees buy it at its family's base mark-up (18).
UPDATE Tormiral SET MKTEORICO = 40, Utilidad = 45, PRECIO4 = 2885.5, PRECIO5 = 2950, PRECIO6 = 2999, PRECIO7 = 2690,
       FhOfertaDesde = '20261201', FhOfertaHasta = '20261231', CantidadOf2 = 6, PRECIO9 = 5, CantidadOf3 = 12, PRECIO10 = 8
    WHERE IDARTICULO = '                       14' AND IDLISTA = '   1' AND TIPOLISTA = 'V'
UPDATE Tormiral SET CONIVA = 0, MKTEORICO = 60, Utilidad = 62.5, PRECIO4 = 3233.75, PRECIO5 = 3300, PRECIO6 = 3299, PRECIO7 = 0
    WHERE IDARTICULO = '                       14' AND IDLISTA = '   2' AND TIPOLISTA = 'V'
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO4, PRECIO5, PRECIO6, PRECIO7, IDMONEDA, IDUNIDAD)
    VALUES ('  20', 'LISTA DELIVERY', '                       14', 'V', 0, 1990.0, 70, 70, 3383, 3400, 3450, 0, '   1', 'UN')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO4, PRECIO5, PRECIO6, PRECIO7, FhOfertaDesde, FhOfertaHasta, IDMONEDA, IDUNIDAD)
    VALUES ('  21', 'LISTA WEB', '                       14', 'V', 0, 1990.0, 50, 50, 2985, 2990, 3100, 2790, '20261215', '20270115', '   1', 'UN')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO4, PRECIO5, PRECIO6, PRECIO7, IDMONEDA, IDUNIDAD)
    VALUES ('  27', 'LISTA MOSTRADOR', '                       14', 'V', 1, 1990.0, 55, 55, 3732.25, 3750, 3800, 0, '   1', 'UN')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO4, PRECIO5, PRECIO6, PRECIO7, IDMONEDA, IDUNIDAD)
    VALUES ('  28', 'LISTA EMPLEADOS', '                       14', 'V', 0, 1990.0, 18, 18, 2348.2, 0, 0, 0, '   1', 'UN')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO4, PRECIO5, PRECIO6, PRECIO7, IDMONEDA, IDUNIDAD, CantidadOf2, PRECIO9)
    VALUES ('  22', 'SUPER CENTRO', '                       14', 'V', 0, 1990.0, 35, 35, 2686.5, 2700, 2750, 0, '   1', 'UN', 24, 10)
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO4, PRECIO5, PRECIO6, PRECIO7, IDMONEDA, IDUNIDAD, CantidadOf2, PRECIO9)
    VALUES ('  23', 'SUPER NORTE', '                       14', 'V', 0, 1990.0, 35, 35, 2686.5, 2700, 2750, 0, '   1', 'UN', 24, 10)
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO4, PRECIO5, PRECIO6, PRECIO7, IDMONEDA, IDUNIDAD, CantidadOf2, PRECIO9)
    VALUES ('  24', 'SUPER SUR', '                       14', 'V', 0, 1990.0, 35, 35, 2686.5, 2700, 2750, 0, '   1', 'UN', 24, 10)
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO4, IDMONEDA, IDUNIDAD)
    VALUES ('  25', 'LISTA BASE COSTOS', '                       14', 'V', 0, 1990.0, 0, 0, 1990, '   1', 'UN')

-- Freight tariffs by volume and by weight; the cola travels by weight.
INSERT INTO V_TA_TARIFAFLETE (IdTARIFAFLETE, Descripcion, Tipo, Importe) VALUES ('ZN', 'Zona Norte', 'M', 12.5)
INSERT INTO V_TA_TARIFAFLETE (IdTARIFAFLETE, Descripcion, Tipo, Importe) VALUES ('ZS', 'Zona Sur', 'm', 18)
INSERT INTO V_TA_TARIFAFLETE (IdTARIFAFLETE, Descripcion, Tipo, Importe) VALUES ('KG', 'Interior por kilo', 'K', 35.5)
INSERT INTO V_TA_TARIFAFLETE (IdTARIFAFLETE, Descripcion, Tipo, Importe) VALUES ('CAP', 'Capital', NULL, 20)
UPDATE Quendaril SET IdTarifaFlete = 'KG', Kilos = 2.4, M3 = 0.0035 WHERE IDARTICULO = '                       14'
