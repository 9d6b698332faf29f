-- The retail station prices its articles by its own chain: class 1 is the
-- supplier's list price, class 2 the freight (a tariff times the article's
-- kilos or cubic metres, or an amount agreed with the supplier), class 3 the
-- insurance (the insurance percentage of the list price, three decimals) and
-- IMPUESTOS the internal taxes. The cost is the list price less its discounts
-- (4 to 6 only while their dates are in force), plus its surcharges, the
-- freight, the insurance and the taxes. Class 4 is the sale price over that
-- cost (its margin in UTILIDAD), by the article's policy where it has one;
-- each sale list's row carries the same cost, its list price, freight and
-- insurance, and the real mark-up its sale price gives over the cost (with
-- the VAT taken out where the list's prices include it). The articles of a
-- supplier whose discounts are on record carry that supplier's discounts.

-- The supermarket's policy: sale at 45 % over the cost, offer at 35 %.
-- Screws take it by their family.
INSERT INTO v_ta_politicaprecios (CODIGO, DESCRIPCION, CLASE1, CLASE2, CLASE3, CLASE4, CLASE5, CLASE6, CLASE7, CLASE8)
    VALUES ('R045', 'Super: venta +45, oferta +35', 0, 0, 0, 45, 0, 0, 35, 0)
UPDATE V_TA_FAMILIAS SET idpolitica = 'R045' WHERE IDFAMILIA = '010201'

-- Articles.
-- MARTILLO CARPINTERO 25MM MANGO MADERA
UPDATE Quendaril SET FhDtoHasta = '20301231', PRECIO1 = 8090, PRECIO2 = 165.03, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0
    WHERE IDARTICULO = '                        1'
-- TORNILLO AUTOPERFORANTE T1 8X1/2 PUNTA AGUJA
UPDATE Quendaril SET PRECIO1 = 28.5, PRECIO2 = 0, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PoliticaPrecios = 'R045', PRECIO4 = 41.32, PRECIO7 = 38.48, UTILIDAD = 44.9825
    WHERE IDARTICULO = '                        4'
-- YERBA MATE SUAVE 1KG
UPDATE Quendaril SET Dto1 = 10, Dto2 = 5, Dto3 = 0, PRECIO1 = 4770, PRECIO2 = 71.65, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0
    WHERE IDARTICULO = '                        9'
-- DESTORNILLADOR PHILLIPS 6X100 AISLADO
UPDATE Quendaril SET PRECIO1 = 3390, PRECIO2 = 106.74, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 4410, UTILIDAD = 40
    WHERE IDARTICULO = '                      101'
-- DESTORNILLADOR PLANO 5X125 AISLADO
UPDATE Quendaril SET PRECIO1 = 3380, PRECIO2 = 90.1, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 4172, UTILIDAD = 40
    WHERE IDARTICULO = '                      102'
-- JUEGO DESTORNILLADORES 6 PIEZAS
UPDATE Quendaril SET PRECIO1 = 12340, PRECIO2 = 127, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 16590, UTILIDAD = 40
    WHERE IDARTICULO = '                      103'
-- MARTILLO BOLITA 500G MANGO FIBRA
UPDATE Quendaril SET PRECIO1 = 10720, PRECIO2 = 222, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 13818, UTILIDAD = 40
    WHERE IDARTICULO = '                      104'
-- MAZA GOMA BLANCA 450G
UPDATE Quendaril SET PRECIO1 = 6420, PRECIO2 = 0, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 8988, UTILIDAD = 40
    WHERE IDARTICULO = '                      105'
-- TORNILLO AUTOPERFORANTE 8X1 CAJA 100
UPDATE Quendaril SET PRECIO1 = 4680, PRECIO2 = 72.24, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PoliticaPrecios = 'R045', PRECIO4 = 6090, PRECIO7 = 5670, UTILIDAD = 45
    WHERE IDARTICULO = '                      106'
-- TORNILLO MADERA 6X40 CAJA 100
UPDATE Quendaril SET PRECIO1 = 3850, PRECIO2 = 121.03, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PoliticaPrecios = 'R045', PRECIO4 = 5292.5, PRECIO7 = 4927.5, UTILIDAD = 45
    WHERE IDARTICULO = '                      107'
-- TARUGO NYLON 8MM BOLSA 100
UPDATE Quendaril SET PRECIO1 = 2230, PRECIO2 = 62.9, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PoliticaPrecios = 'R045', PRECIO4 = 3045, PRECIO7 = 2835, UTILIDAD = 45
    WHERE IDARTICULO = '                      108'
-- CLAVO PUNTA PARIS 2 PULG KG
UPDATE Quendaril SET PRECIO1 = 3130, PRECIO2 = 33, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 3990, UTILIDAD = 40
    WHERE IDARTICULO = '                      109'
-- CLAVO PUNTA PARIS 3 PULG KG
UPDATE Quendaril SET PRECIO1 = 3140, PRECIO2 = 63.31, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 3906, UTILIDAD = 40
    WHERE IDARTICULO = '                      110'
-- ALAMBRE GALVANIZADO 17/15 ROLLO 1KG
UPDATE Quendaril SET PRECIO1 = 5510, PRECIO2 = 86.98, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 7560, UTILIDAD = 40
    WHERE IDARTICULO = '                      111'
-- ALAMBRE DE ATAR N16 ROLLO 1KG
UPDATE Quendaril SET PRECIO1 = 4980, PRECIO2 = 149.4, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 6972, UTILIDAD = 40
    WHERE IDARTICULO = '                      112'
-- CABLE UNIPOLAR 1.5MM ROJO ROLLO 100M
UPDATE Quendaril SET PRECIO1 = 41280, PRECIO2 = 1038.4, PRECIO3 = 206.4, PorcSeguro = 0.5, Impuestos = 0, PRECIO4 = 53900, UTILIDAD = 40
    WHERE IDARTICULO = '                      113'
-- CABLE UNIPOLAR 2.5MM CELESTE ROLLO 100M
UPDATE Quendaril SET PRECIO1 = 57390, PRECIO2 = 574.74, PRECIO3 = 286.95, PorcSeguro = 0.5, Impuestos = 0, PRECIO4 = 78680, UTILIDAD = 40
    WHERE IDARTICULO = '                      114'
-- CABLE TALLER 2X1.5 METRO
UPDATE Quendaril SET PRECIO1 = 1160, PRECIO2 = 31.47, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 1610, UTILIDAD = 40
    WHERE IDARTICULO = '                      115'
-- LAMPARA LED 9W LUZ FRIA E27
UPDATE Quendaril SET PRECIO1 = 1910, PRECIO2 = 32.45, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 2366, UTILIDAD = 40
    WHERE IDARTICULO = '                      116'
-- LAMPARA LED 12W LUZ CALIDA E27
UPDATE Quendaril SET PRECIO1 = 2350, PRECIO2 = 71.54, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 3010, UTILIDAD = 40
    WHERE IDARTICULO = '                      117'
-- TUBO LED 18W 120CM
UPDATE Quendaril SET PRECIO1 = 4630, PRECIO2 = 123.46, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 6146, UTILIDAD = 40
    WHERE IDARTICULO = '                      118'
-- YERBA MATE CON PALO 1KG
UPDATE Quendaril SET Dto1 = 10, Dto2 = 5, Dto3 = 0, PRECIO1 = 3700, PRECIO2 = 39.05, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 4550, UTILIDAD = 40
    WHERE IDARTICULO = '                      119'
-- YERBA MATE SUAVE 500G
UPDATE Quendaril SET Dto1 = 10, Dto2 = 5, Dto3 = 0, PRECIO1 = 2000, PRECIO2 = 44.35, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 2492, UTILIDAD = 40
    WHERE IDARTICULO = '                      120'
-- YERBA MATE COMPUESTA 500G
UPDATE Quendaril SET Dto1 = 10, Dto2 = 5, Dto3 = 0, PRECIO1 = 2200, PRECIO2 = 39, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 2688, UTILIDAD = 40
    WHERE IDARTICULO = '                      121'
-- FIDEOS TALLARINES 500G
UPDATE Quendaril SET PRECIO1 = 1010, PRECIO2 = 35.32, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 1372, UTILIDAD = 40
    WHERE IDARTICULO = '                      122'
-- FIDEOS MOSTACHOLES 500G
UPDATE Quendaril SET PRECIO1 = 965, PRECIO2 = 0, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 1351, UTILIDAD = 40
    WHERE IDARTICULO = '                      123'
-- FIDEOS SPAGHETTI 500G
UPDATE Quendaril SET PRECIO1 = 1070, PRECIO2 = 27, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 1386, UTILIDAD = 40
    WHERE IDARTICULO = '                      124'
-- ARROZ LARGO FINO 1KG
UPDATE Quendaril SET PRECIO1 = 1330, PRECIO2 = 20, PRECIO3 = 66.5, PorcSeguro = 5, Impuestos = 0, PRECIO4 = 1890, UTILIDAD = 40
    WHERE IDARTICULO = '                      125'
-- ARROZ DOBLE CAROLINA 1KG
UPDATE Quendaril SET PRECIO1 = 1570, PRECIO2 = 31.41, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 1988, UTILIDAD = 40
    WHERE IDARTICULO = '                      126'
-- AZUCAR COMUN TIPO A 1KG
UPDATE Quendaril SET PRECIO1 = 1230, PRECIO2 = 23.27, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 1610, UTILIDAD = 40
    WHERE IDARTICULO = '                      127'
-- EDULCORANTE LIQUIDO 200ML
UPDATE Quendaril SET PRECIO1 = 2030, PRECIO2 = 63, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 2646, UTILIDAD = 40
    WHERE IDARTICULO = '                      128'
-- LAVANDINA CONCENTRADA 1LT
UPDATE Quendaril SET PRECIO1 = 980, PRECIO2 = 25.64, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 1246, UTILIDAD = 40
    WHERE IDARTICULO = '                      129'
-- LAVANDINA EN GEL 700ML
UPDATE Quendaril SET PRECIO1 = 1380, PRECIO2 = 17.19, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 1736, UTILIDAD = 40
    WHERE IDARTICULO = '                      130'
-- DETERGENTE LIMON 750ML
UPDATE Quendaril SET PRECIO1 = 1400, PRECIO2 = 30.05, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 1932, UTILIDAD = 40
    WHERE IDARTICULO = '                      131'
-- LIMPIADOR PISOS LAVANDA 900ML
UPDATE Quendaril SET PRECIO1 = 1160, PRECIO2 = 23.84, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 1568, UTILIDAD = 40
    WHERE IDARTICULO = '                      132'
-- GASEOSA COLA 2.25LT
UPDATE Quendaril SET PRECIO1 = 1860, PRECIO2 = 59.92, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 45, PRECIO4 = 2450, UTILIDAD = 40
    WHERE IDARTICULO = '                      133'
-- GASEOSA LIMA LIMON 2.25LT
UPDATE Quendaril SET PRECIO1 = 1680, PRECIO2 = 49, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 45, PRECIO4 = 2366, UTILIDAD = 40
    WHERE IDARTICULO = '                      134'
-- GASEOSA NARANJA 1.5LT
UPDATE Quendaril SET PRECIO1 = 1290, PRECIO2 = 0, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 1806, UTILIDAD = 40
    WHERE IDARTICULO = '                      135'
-- AGUA MINERAL SIN GAS 2LT
UPDATE Quendaril SET PRECIO1 = 785, PRECIO2 = 11.54, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 1008, UTILIDAD = 40
    WHERE IDARTICULO = '                      136'
-- SODA SIFON 2LT
UPDATE Quendaril SET PRECIO1 = 680, PRECIO2 = 16.92, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 910, UTILIDAD = 40
    WHERE IDARTICULO = '                      137'
-- QUESO CREMOSO HORMA KG
UPDATE Quendaril SET IdTarifaFlete = 'CAP', PRECIO1 = 7240, PRECIO2 = 20, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, COSTO = 6898, PRECIO4 = 9657.2, UTILIDAD = 40
    WHERE IDARTICULO = '                      138'
-- QUESO DE RALLAR HORMA KG
UPDATE Quendaril SET IdTarifaFlete = 'CAP', PRECIO1 = 13080, PRECIO2 = 20, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, COSTO = 11792, PRECIO4 = 16508.8, UTILIDAD = 40
    WHERE IDARTICULO = '                      139'
-- QUESO PATEGRAS KG
UPDATE Quendaril SET IdTarifaFlete = 'CAP', PRECIO1 = 10470, PRECIO2 = 20, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, COSTO = 9443, PRECIO4 = 13220.2, UTILIDAD = 40
    WHERE IDARTICULO = '                      140'
-- CINTA METRICA 5M
UPDATE Quendaril SET PRECIO1 = 4220, PRECIO2 = 70.9, PRECIO3 = 21.1, PorcSeguro = 0.5, Impuestos = 0, PRECIO4 = 5446, UTILIDAD = 40
    WHERE IDARTICULO = '                      141'
-- PINZA UNIVERSAL 8 PULG
UPDATE Quendaril SET PRECIO1 = 7350, PRECIO2 = 226.01, PRECIO3 = 36.75, PorcSeguro = 0.5, Impuestos = 0, PRECIO4 = 10290, UTILIDAD = 40
    WHERE IDARTICULO = '                      142'
-- LLAVE FRANCESA 10 PULG
UPDATE Quendaril SET PRECIO1 = 9660, PRECIO2 = 247.7, PRECIO3 = 48.3, PorcSeguro = 0.5, Impuestos = 0, PRECIO4 = 12586, UTILIDAD = 40
    WHERE IDARTICULO = '                      143'
-- SERRUCHO CARPINTERO 20 PULG
UPDATE Quendaril SET PRECIO1 = 10240, PRECIO2 = 108.8, PRECIO3 = 51.2, PorcSeguro = 0.5, Impuestos = 0, PRECIO4 = 14560, UTILIDAD = 40
    WHERE IDARTICULO = '                      144'
-- TOMACORRIENTE DOBLE 10A BLANCO
UPDATE Quendaril SET PRECIO1 = 2150, PRECIO2 = 45, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 2772, UTILIDAD = 40
    WHERE IDARTICULO = '                      145'
-- INTERRUPTOR SIMPLE 10A BLANCO
UPDATE Quendaril SET PRECIO1 = 1470, PRECIO2 = 24.1, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PRECIO4 = 2030, UTILIDAD = 40
    WHERE IDARTICULO = '                      146'
-- BOLSA 100 TORNILLOS T1 8X1/2
UPDATE Quendaril SET PRECIO1 = 2910.12, PRECIO2 = 0, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PoliticaPrecios = 'R045', PRECIO4 = 4219.67, PRECIO7 = 3928.66, UTILIDAD = 44.9999
    WHERE IDARTICULO = 'BOLSA-T100               '
-- CEMENTO PORTLAND 40KG
UPDATE Quendaril SET Kilos = 40, IdTarifaFlete = 'KG', PRECIO1 = 8380, PRECIO2 = 1420, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0
    WHERE IDARTICULO = 'CEM-40                   '
-- KIT FIJACIONES 2 BOLSAS + DESTORNILLADOR
UPDATE Quendaril SET PRECIO1 = 9170.4, PRECIO2 = 0, PRECIO3 = 0, PorcSeguro = 0, Impuestos = 0, PoliticaPrecios = 'R045', PRECIO4 = 13297.08, PRECIO7 = 12380.04, UTILIDAD = 45
    WHERE IDARTICULO = 'KIT-FIJ                  '
-- TALADRO PERCUTOR 13MM 750W IMPORTADO
UPDATE Quendaril SET PRECIO1 = 46.5, PRECIO2 = 1.54, PRECIO3 = 0.465, PorcSeguro = 1, Impuestos = 0
    WHERE IDARTICULO = 'TAL-IMP13                '

-- Sale lists: each row at the cost and prices of its article.
UPDATE Tormiral SET PRECIO1 = 4770, PRECIO2 = 71.65
    WHERE IDARTICULO = '                        9' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET PRECIO4 = 3371.1, Utilidad = 40
    WHERE IDARTICULO = '                       14' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET PRECIO1 = 4250, PRECIO2 = NULL
    WHERE IDARTICULO = '                       19' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET PRECIO1 = 3390, PRECIO2 = 106.74, PRECIO3 = 0
    WHERE IDARTICULO = '                      101' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET PRECIO1 = 3390, PRECIO2 = 106.74, PRECIO3 = 0
    WHERE IDARTICULO = '                      101' AND TIPOLISTA = 'V' AND IDLISTA = '   3'
UPDATE Tormiral SET PRECIO1 = 2200
    WHERE IDARTICULO = '                      121' AND TIPOLISTA = 'V' AND IDLISTA = '  20'
UPDATE Tormiral SET PRECIO1 = 2200
    WHERE IDARTICULO = '                      121' AND TIPOLISTA = 'V' AND IDLISTA = '  21'
UPDATE Tormiral SET PRECIO1 = 2200
    WHERE IDARTICULO = '                      121' AND TIPOLISTA = 'V' AND IDLISTA = '  22'
UPDATE Tormiral SET PRECIO1 = 2200
    WHERE IDARTICULO = '                      121' AND TIPOLISTA = 'V' AND IDLISTA = '  23'
UPDATE Tormiral SET PRECIO1 = 2200
    WHERE IDARTICULO = '                      121' AND TIPOLISTA = 'V' AND IDLISTA = '  24'
UPDATE Tormiral SET PRECIO2 = NULL, PRECIO3 = NULL
    WHERE IDARTICULO = '                      470' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET PRECIO2 = NULL, PRECIO3 = NULL
    WHERE IDARTICULO = '                      470' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET PRECIO1 = 9170.4
    WHERE IDARTICULO = 'KIT-FIJ                  ' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET PRECIO1 = 46.5, PRECIO2 = 1.54
    WHERE IDARTICULO = 'TAL-IMP13                ' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
