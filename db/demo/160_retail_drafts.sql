-- Draft prices on the retail window: the compound yerba (article 121), of
-- the supplier the group's companies share (Yerbatera Misionera), sold in
-- the delivery and web lists and in the three lists of the group "SUPER",
-- with an offer by dates on the web list and quantity offers in the group.
-- A draft of the delivery list is waiting for approval; the next draft save
-- of that list updates it in place.
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO1, PRECIO5, PRECIO6, IDMONEDA, IDUNIDAD, descripcionarticulo)
    VALUES ('  20', 'LISTA DELIVERY', '                      121', 'V', 0, 1920.0, 45, 45, 2784, 2800, 2850, '   1', 'UN', 'YERBA MATE COMPUESTA 500G')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO1, PRECIO5, PRECIO6, FhOfertaDesde, FhOfertaHasta, IDMONEDA, IDUNIDAD, descripcionarticulo)
    VALUES ('  21', 'LISTA WEB', '                      121', 'V', 0, 1920.0, 40, 40, 2688, 2590, 2700, '20261201', '20261231', '   1', 'UN', 'YERBA MATE COMPUESTA 500G')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO1, PRECIO5, PRECIO6, IDMONEDA, IDUNIDAD, CantidadOf2, PRECIO9, CantidadOf3, PRECIO10, descripcionarticulo)
    VALUES ('  22', 'SUPER CENTRO', '                      121', 'V', 0, 1920.0, 35, 35, 2592, 2600, 2650, '   1', 'UN', 12, 5, 24, 8, 'YERBA MATE COMPUESTA 500G')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO1, PRECIO5, PRECIO6, IDMONEDA, IDUNIDAD, CantidadOf2, PRECIO9, CantidadOf3, PRECIO10, descripcionarticulo)
    VALUES ('  23', 'SUPER NORTE', '                      121', 'V', 0, 1920.0, 35, 35, 2592, 2600, 2650, '   1', 'UN', 12, 5, 24, 8, 'YERBA MATE COMPUESTA 500G')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, MKTEORICO, Utilidad, PRECIO1, PRECIO5, PRECIO6, IDMONEDA, IDUNIDAD, CantidadOf2, PRECIO9, CantidadOf3, PRECIO10, descripcionarticulo)
    VALUES ('  24', 'SUPER SUR', '                      121', 'V', 0, 1920.0, 35, 35, 2592, 2600, 2650, '   1', 'UN', 12, 5, 24, 8, 'YERBA MATE COMPUESTA 500G')
INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, NOMBRE, descripcionarticulo, UTILIDAD, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8, IMPUESTOS, TASAIVA, DESDETRIGGER, PRECIO9, PRECIO10, CantidadOf2, CantidadOf3, Usuario)
    VALUES ('                      121', 'V', '  20', 'LISTA DELIVERY', 'YERBA MATE COMPUESTA 500G', 50, 1920.0, 2880, NULL, NULL, NULL, 2900, 2950, NULL, NULL, 0, 10.5, 0, 0, 0, 0, 0, 'LPEREZ')
