-- Demo price lists of the item window's price-lists tab: three more sale lists, the
-- screwdriver 101 bought from two suppliers (each with its own code for it)
-- and sold in two lists, a draft base row prepared for the ball-peen hammer
-- 104, and the recorded price changes of the screwdriver.

-- Three more sale lists besides the wholesale and retail ones.
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('   3', 'LISTA DISTRIBUIDORES', 'V')
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('   4', 'LISTA CONTADO EFECTIVO', 'V')
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('   5', 'LISTA GREMIO CONSTRUCCION', 'V')

-- A second supplier of hand tools, with a purchase list of its own.
INSERT INTO VT_PROVEEDORES (Codigo, razon_social, CUIT, Domicilio, Localidad, Telefono, idLista) VALUES ('2006', 'IMPORTADORA DEL PLATA S.A.', '30-71458963-0', 'AV. PEDRO DE MENDOZA 1650', 'CABA', '011-43021188', '0006')
INSERT INTO TormiralCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('0006', 'IMPORTADORA DEL PLATA S.A.', 'C')

-- The screwdriver in both suppliers' purchase lists.
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, IDMONEDA, CUENTAPROVEEDOR, IDARTICULOPROVEEDOR, IDUNIDAD)
    VALUES ('0001', 'FERRETERA DEL LITORAL S.A.', '                      101', 'C', 0, 3150.0, NULL, '   1', '2001', 'P2001-101', 'UN')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, IDMONEDA, CUENTAPROVEEDOR, IDARTICULOPROVEEDOR, IDUNIDAD)
    VALUES ('0006', 'IMPORTADORA DEL PLATA S.A.', '                      101', 'C', 0, 3080.0, NULL, '   1', '2006', 'IDP-6100', 'UN')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, IDMONEDA, CUENTAPROVEEDOR, IDARTICULOPROVEEDOR, IDUNIDAD)
    VALUES ('0006', 'IMPORTADORA DEL PLATA S.A.', '                      104', 'C', 0, 9640.0, NULL, '   1', '2006', 'IDP-M500', 'UN')

-- The screwdriver sold in the wholesale and the distributors' lists.
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8, IDMONEDA, IDUNIDAD, Utilidad)
    VALUES ('   1', 'LISTA MAYORISTA', '                      101', 'V', 1, 3150.0, 4410.0, 5336.1, 4095.0, 3937.5, 4252.5, 3780.0, 3622.5, 3150.0, '   1', 'UN', 40)
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8, IDMONEDA, IDUNIDAD, Utilidad)
    VALUES ('   3', 'LISTA DISTRIBUIDORES', '                      101', 'V', 1, 3150.0, 4189.5, 5069.3, 3890.25, 3740.63, 4039.88, 3591.0, 3441.38, 2992.5, '   1', 'UN', 33)

-- A draft of new prices for the ball-peen hammer, waiting for approval.
INSERT INTO Tormiral_BORRADOR (IDARTICULO, TIPOLISTA, IDLISTA, NOMBRE, descripcionarticulo, UTILIDAD, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIO6, PRECIO7, PRECIO8, DTO1, DTO2, DTO3, DTO4, DTO5, REC1, REC2, REC3, IMPUESTOS, TASAIVA, POLITICAPRECIOS, DESDETRIGGER)
    VALUES ('                      104', 'B', '', 'Lista Base', 'MARTILLO BOLITA 500G MANGO FIBRA', 0, 10450.0, 14630.0, 17702.3, 13585.0, 13062.5, 14107.5, 12540.0, 12017.5, 10450.0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 21, '', 0)

-- The screwdriver's recorded price changes.
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      101', '2026-01-01T09:15:00', 'ADMIN', 2600.0, 0, 3640.0, 4404.4, 3380.0, 3250.0, 3510.0, 3120.0, 2990.0, 2600.0, '   1', 'Alta del articulo', '   1')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      101', '2026-06-10T17:40:00', 'MGOMEZ', 2890.0, 0, 4046.0, 4895.66, 3757.0, 3612.5, 3901.5, 3468.0, 3323.5, 2890.0, '   1', NULL, '   1')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      101', '2026-11-03T11:05:30', 'ADMIN', 3150.0, 0, 4410.0, 5336.1, 4095.0, 3937.5, 4252.5, 3780.0, 3622.5, 3150.0, '   1', 'Aumento de lista del proveedor', '   1')
