-- Nails by the kilo in deposit 1: two lots of the last purchases on the bag
-- shelves, a remainder on the rubro's aisle and loose stock not yet put away.
INSERT INTO AC_SALDOSLAYOUT (iddeposito, idarticulo, idposicion, nrolote, idunidadbase, saldo) VALUES ('   1', '                        5', 'B-01-01', 'L2408', 'KG', 50)
INSERT INTO AC_SALDOSLAYOUT (iddeposito, idarticulo, idposicion, nrolote, idunidadbase, saldo) VALUES ('   1', '                        5', 'B-01-02', 'L2408', 'KG', 75)
INSERT INTO AC_SALDOSLAYOUT (iddeposito, idarticulo, idposicion, nrolote, idunidadbase, saldo) VALUES ('   1', '                        5', 'C-01-01', 'L2411', 'KG', 100)
INSERT INTO AC_SALDOSLAYOUT (iddeposito, idarticulo, idposicion, nrolote, idunidadbase, saldo) VALUES ('   1', '                        5', NULL, NULL, 'KG', 12.5)
