-- The supermarket sells in class 4 ("VENTA", VAT included where the list says
-- so) at no less than the base mark-up of the article's family: the
-- screwdriver (family base 40) and the fixings kit (base 45) carry their
-- sale lists' real mark-up in their class-4 prices, rounded up to the
-- station's step of 0.05 as every sale price below.
UPDATE Tormiral SET MKTEORICO = 40, Utilidad = 40, PRECIO4 = 5336.10
    WHERE IDARTICULO = '                      101' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 45, Utilidad = 45, PRECIO4 = 5526.70
    WHERE IDARTICULO = '                      101' AND TIPOLISTA = 'V' AND IDLISTA = '   3'
UPDATE Tormiral SET MKTEORICO = 45, Utilidad = 45, PRECIO4 = 16089.50
    WHERE IDARTICULO = 'KIT-FIJ                  ' AND TIPOLISTA = 'V' AND IDLISTA = '   1'

-- Every other sale row the grid shows is priced the same way: at the mark-up
-- the row holds, else at its list's (30 wholesale, 55 retail, as the lists'
-- plain prices were made) raised to the family's base where that is higher;
-- the cost times that mark-up, times the article's VAT where the list's prices
-- include it, rounded up to the station's step of 0.05. MKTEORICO holds the
-- mark-up asked for, Utilidad the real one the rounded price gives over the
-- cost (the VAT taken out, in two decimals), as the grid shows it.
UPDATE Tormiral SET MKTEORICO = 40, PRECIO4 = 14314.3, Utilidad = 40
    WHERE IDARTICULO = '                        1' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 15848, Utilidad = 55
    WHERE IDARTICULO = '                        1' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 40, PRECIO4 = 21852.6, Utilidad = 40
    WHERE IDARTICULO = '                        2' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 24193.95, Utilidad = 55
    WHERE IDARTICULO = '                        2' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 40, PRECIO4 = 5336.1, Utilidad = 40
    WHERE IDARTICULO = '                        3' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 5907.85, Utilidad = 55
    WHERE IDARTICULO = '                        3' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 45, PRECIO4 = 50.05, Utilidad = 45.12
    WHERE IDARTICULO = '                        4' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 53.5, Utilidad = 55.12
    WHERE IDARTICULO = '                        4' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 35, PRECIO4 = 6860.7, Utilidad = 35
    WHERE IDARTICULO = '                        5' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 7877.1, Utilidad = 55
    WHERE IDARTICULO = '                        5' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 35, PRECIO4 = 9147.6, Utilidad = 35
    WHERE IDARTICULO = '                        6' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 10502.8, Utilidad = 55
    WHERE IDARTICULO = '                        6' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 30, PRECIO4 = 1400, Utilidad = 30
    WHERE IDARTICULO = '                        7' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 1669.2, Utilidad = 55
    WHERE IDARTICULO = '                        7' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 30, PRECIO4 = 2910.05, Utilidad = 30
    WHERE IDARTICULO = '                        8' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 3469.7, Utilidad = 55
    WHERE IDARTICULO = '                        8' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 30, PRECIO4 = 6527.95, Utilidad = 30
    WHERE IDARTICULO = '                        9' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 30, PRECIO4 = 6527.95, Utilidad = 30
    WHERE IDARTICULO = '                        9' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 30, PRECIO4 = 1541.55, Utilidad = 30
    WHERE IDARTICULO = '                       10' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 1838, Utilidad = 55
    WHERE IDARTICULO = '                       10' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 30, PRECIO4 = 2233.7, Utilidad = 30
    WHERE IDARTICULO = '                       11' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 2663.25, Utilidad = 55
    WHERE IDARTICULO = '                       11' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 30, PRECIO4 = 1652, Utilidad = 30
    WHERE IDARTICULO = '                       12' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 1969.7, Utilidad = 55
    WHERE IDARTICULO = '                       12' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 30, PRECIO4 = 1226.95, Utilidad = 30
    WHERE IDARTICULO = '                       13' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 1462.9, Utilidad = 55
    WHERE IDARTICULO = '                       13' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 30, PRECIO4 = 10853.7, Utilidad = 30
    WHERE IDARTICULO = '                       16' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 12940.95, Utilidad = 55
    WHERE IDARTICULO = '                       16' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 30, PRECIO4 = 18561.4, Utilidad = 30
    WHERE IDARTICULO = '                       17' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 22130.9, Utilidad = 55
    WHERE IDARTICULO = '                       17' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 30, PRECIO4 = 14471.6, Utilidad = 30
    WHERE IDARTICULO = '                       18' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 17254.6, Utilidad = 55
    WHERE IDARTICULO = '                       18' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 7970.9, Utilidad = 55
    WHERE IDARTICULO = '                       19' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 35, PRECIO4 = 24502.5, Utilidad = 35
    WHERE IDARTICULO = '                       25' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 28132.5, Utilidad = 55
    WHERE IDARTICULO = '                       25' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 45, PRECIO4 = 2784, Utilidad = 45
    WHERE IDARTICULO = '                      121' AND TIPOLISTA = 'V' AND IDLISTA = '  20'
UPDATE Tormiral SET MKTEORICO = 40, PRECIO4 = 2688, Utilidad = 40
    WHERE IDARTICULO = '                      121' AND TIPOLISTA = 'V' AND IDLISTA = '  21'
UPDATE Tormiral SET MKTEORICO = 35, PRECIO4 = 2592, Utilidad = 35
    WHERE IDARTICULO = '                      121' AND TIPOLISTA = 'V' AND IDLISTA = '  22'
UPDATE Tormiral SET MKTEORICO = 35, PRECIO4 = 2592, Utilidad = 35
    WHERE IDARTICULO = '                      121' AND TIPOLISTA = 'V' AND IDLISTA = '  23'
UPDATE Tormiral SET MKTEORICO = 35, PRECIO4 = 2592, Utilidad = 35
    WHERE IDARTICULO = '                      121' AND TIPOLISTA = 'V' AND IDLISTA = '  24'
UPDATE Tormiral SET MKTEORICO = 30, PRECIO4 = 3303.3, Utilidad = 30
    WHERE IDARTICULO = '                      470' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 3938.55, Utilidad = 55
    WHERE IDARTICULO = '                      470' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 35, PRECIO4 = 16008.3, Utilidad = 35
    WHERE IDARTICULO = 'CEM-40                   ' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 18379.9, Utilidad = 55
    WHERE IDARTICULO = 'CEM-40                   ' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 35, PRECIO4 = 111894.75, Utilidad = 35
    WHERE IDARTICULO = 'PINT-LAT20               ' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET MKTEORICO = 55, PRECIO4 = 128471.75, Utilidad = 55
    WHERE IDARTICULO = 'PINT-LAT20               ' AND TIPOLISTA = 'V' AND IDLISTA = '   2'
UPDATE Tormiral SET MKTEORICO = 50, PRECIO4 = 72.75, Utilidad = 50
    WHERE IDARTICULO = 'TAL-IMP13                ' AND TIPOLISTA = 'V' AND IDLISTA = '   2'

-- The sunflower oil of the price chain, in the wholesale and retail lists
-- alike, at its cost, list price, freight and insurance.
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, Utilidad,
                      MKTEORICO, IDMONEDA, IDUNIDAD)
    VALUES ('   1', 'LISTA MAYORISTA', '                      171', 'V', 1, 901.32, 1000, 50, 10, 1417.80, 30, 30, '   1', 'UN')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, Utilidad,
                      MKTEORICO, IDMONEDA, IDUNIDAD)
    VALUES ('   2', 'LISTA MINORISTA', '                      171', 'V', 1, 901.32, 1000, 50, 10, 1690.45, 55, 55, '   1', 'UN')
