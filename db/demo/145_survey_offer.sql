-- The cola's sale rows (article 14): the group MAYORISTAS (list 1) with a
-- survey and an offer, LISTA WEB a survey only, LISTA DELIVERY an offer only,
-- LISTA MOSTRADOR neither.
INSERT INTO v_mv_compulsa (idcompulsa, idarticulo, fechacarga, usuario, competidor1, competidor2, competidor3, compulsa1, compulsa2, compulsa3, observaciones)
    VALUES (123, '                       14', '20261203', 'MLOPEZ', 'Super Dia', '', 'Coto', 2899.9, 2950, 3010.5, 'Gondola central, precio con tarjeta')
INSERT INTO v_mv_compulsa (idcompulsa, idarticulo, fechacarga, usuario, competidor1, competidor2, competidor3, compulsa1, compulsa2, compulsa3, observaciones)
    VALUES (124, '                       14', '20261210', 'JPEREZ', 'Carrefour', 'Jumbo', NULL, 3050, 3120.25, NULL, NULL)
INSERT INTO v_mv_insert (idinsert, idarticulo, VigenciaDesde, VigenciaHasta, PrecioOferta)
    VALUES (501, '                       14', '20261201', '20261231', 2690)
INSERT INTO v_mv_insert (idinsert, idarticulo, VigenciaDesde, VigenciaHasta, PrecioOferta)
    VALUES (502, '                       14', '20261215', '20270115', 3199.5)
UPDATE Tormiral SET IDCOMPULSA = 123, IDINSERT = 501
    WHERE IDARTICULO = '                       14' AND IDLISTA = '   1' AND TIPOLISTA = 'V'
UPDATE Tormiral SET IDCOMPULSA = 124, IDINSERT = 0
    WHERE IDARTICULO = '                       14' AND IDLISTA = '  21' AND TIPOLISTA = 'V'
UPDATE Tormiral SET IDCOMPULSA = 0, IDINSERT = 502
    WHERE IDARTICULO = '                       14' AND IDLISTA = '  20' AND TIPOLISTA = 'V'
