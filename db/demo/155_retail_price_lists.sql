-- The retail price-lists tab: ground coffee (article 470) bought from two
-- suppliers, each with its own code for it, and sold in the wholesale and
-- retail lists and in last season's list, whose header was removed; the
-- decaf (471) carries the coffee's supplier code in Molinos Santa Rosa's
-- list (an old price list of the mill that named both alike).
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor, COSTO, PRECIO1, PRECIO2, PRECIO3, Moneda, TasaIVA, CuentaContable, CuentaContableC, Ubicacion_Habitual)
    VALUES ('                      470', 'CAFE TOSTADO MOLIDO LA MORENITA 500G', 'UN', NULL, NULL, '            7790150000472', 'MSR-CAF500', '2002', 2100, 2100, NULL, NULL, '   1', 21, '4.1.01', '5.1.01', 'B-01-01')
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor, COSTO, PRECIO1, PRECIO2, PRECIO3, Moneda, TasaIVA, CuentaContable, CuentaContableC, Ubicacion_Habitual)
    VALUES ('                      471', 'CAFE TOSTADO MOLIDO DESCAFEINADO 250G', 'UN', NULL, NULL, '            7790150000489', 'MSR-DCF250', '2002', 1480, 1480, NULL, NULL, '   1', 21, '4.1.01', '5.1.01', 'B-01-01')
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('                      470', 'UN', 'UN', 1, 0)
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('                      471', 'UN', 'UN', 1, 0)

-- Purchase rows: both suppliers' codes for the coffee; the decaf shares one.
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, IDMONEDA, CUENTAPROVEEDOR, IDARTICULOPROVEEDOR, IDUNIDAD)
    VALUES ('0002', 'MOLINOS SANTA ROSA S.A.', '                      470', 'C', 0, 2100.0, 2100.0, '   1', '2002', 'MSR-CAF500', 'UN')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, IDMONEDA, CUENTAPROVEEDOR, IDARTICULOPROVEEDOR, IDUNIDAD)
    VALUES ('LC17', 'YERBATERA MISIONERA S.R.L.', '                      470', 'C', 0, 2180.0, 2180.0, '   1', '2003', 'YM-CAF-500', 'UN')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, IDMONEDA, CUENTAPROVEEDOR, IDARTICULOPROVEEDOR, IDUNIDAD)
    VALUES ('0002', 'MOLINOS SANTA ROSA S.A.', '                      471', 'C', 0, 1480.0, 1480.0, '   1', '2002', 'MSR-CAF500', 'UN')

-- Sale rows: wholesale and retail lists, and the season list without header.
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO2, PRECIO3, IDMONEDA, IDUNIDAD)
    VALUES ('   1', 'LISTA MAYORISTA', '                      470', 'V', 1, 2100.0, 2100.0, 2940.0, 3150.0, '   1', 'UN')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO2, PRECIO3, IDMONEDA, IDUNIDAD)
    VALUES ('   2', 'LISTA MINORISTA', '                      470', 'V', 1, 2100.0, 2100.0, 3090.0, 3310.0, '   2', 'UN')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO2, PRECIO3, IDMONEDA, IDUNIDAD)
    VALUES ('  99', 'LISTA TEMPORADA 2025', '                      470', 'V', 1, 2100.0, 1900.0, 2660.0, 2850.0, '   1', 'UN')
