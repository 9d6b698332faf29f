-- The supermarket sells in class 4 ("VENTA", VAT included where the list says
-- so) at no less than the base mark-up of the article's family: the
-- screwdriver (family base 40) and the fixings kit (base 45) carry their
-- sale lists' real mark-up in their class-4 prices.
UPDATE Tormiral SET Utilidad = 40, PRECIO4 = 5336.10
    WHERE IDARTICULO = '                      101' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
UPDATE Tormiral SET Utilidad = 45, PRECIO4 = 5526.68
    WHERE IDARTICULO = '                      101' AND TIPOLISTA = 'V' AND IDLISTA = '   3'
UPDATE Tormiral SET Utilidad = 45, PRECIO4 = 16089.57
    WHERE IDARTICULO = 'KIT-FIJ                  ' AND TIPOLISTA = 'V' AND IDLISTA = '   1'
