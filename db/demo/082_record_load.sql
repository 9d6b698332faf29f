-- Demo data for the item window's record load: pictures (the files are drawn
-- by quendaril-dbinit), origins, a perishable item with its shelf life, an
-- item priced in dollars and unit equivalences of the purchase unit.
UPDATE Quendaril SET RutaImagen = 'Imagenes\ImagenesWeb\101.jpg', Procedencia = 'CHINA' WHERE IDARTICULO = '                      101'
UPDATE Quendaril SET Procedencia = 'EXENTO LEY' WHERE IDARTICULO = '                      142'
UPDATE Quendaril SET Procedencia = 'PRODUCCION' WHERE IDARTICULO = '                      143'
UPDATE Quendaril SET Perecedero = 1, Largo = '180' WHERE IDARTICULO = '                      144'
UPDATE Quendaril SET Moneda = '   2' WHERE IDARTICULO = '                      145'
-- 101 comes in boxes of twelve (purchase unit and second bar code) and in
-- bundles of six boxes for transport; with the identity row of its base unit,
-- as every save of the window leaves it.
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('                      101', 'CJ  ', 'UN  ', 12, 0)
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('                      101', 'BU  ', 'UN  ', 72, 0)
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('                      101', 'UN  ', 'UN  ', 1, 0)
INSERT INTO V_TA_DEPOSITO_MM (IdArticulo, IdDeposito, Minimo, Maximo) VALUES ('                      102', '   1', 10, 40)
INSERT INTO V_TA_DEPOSITO_MM (IdArticulo, IdDeposito, Minimo, Maximo) VALUES ('                      102', '   2', 5, 10)
