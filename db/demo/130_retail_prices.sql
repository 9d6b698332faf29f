-- Retail price rules: shared suppliers and the price history of the yerba
-- 119, recorded in the order of its changes (its own prices and those of the
-- wholesale and retail lists): a first value, rises, a fall and repeats.

-- Additional account data: Yerbatera Misionera is shared by the companies
-- of the group, Ferretera del Litoral is not, Molinos Santa Rosa says nothing.
INSERT INTO MA_CUENTASADIC (CODIGO, ProveedorCompartido) VALUES ('2003', 1)
INSERT INTO MA_CUENTASADIC (CODIGO, ProveedorCompartido) VALUES ('2001', 0)
INSERT INTO MA_CUENTASADIC (CODIGO, ProveedorCompartido) VALUES ('2002', NULL)

-- The yerba's recorded price changes.
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      119', '2025-03-01T09:00:00', 'ADMIN', 2400.0, 0, 3360.0, 3712.8, 3120.0, NULL, NULL, NULL, NULL, NULL, '   1', 'Alta del articulo', '')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      119', '2025-03-01T09:05:00', 'ADMIN', 2400.0, 0, NULL, NULL, NULL, 3000.0, 3240.0, 2880.0, 2760.0, 2400.0, '   1', 'Alta en lista mayorista', '   1')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      119', '2025-05-12T10:30:00', 'MGOMEZ', 2640.0, 0, 3696.0, 4084.08, 3432.0, NULL, NULL, NULL, NULL, NULL, '   1', 'Aumento del proveedor', '')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      119', '2025-05-12T10:31:00', 'MGOMEZ', 2640.0, 0, NULL, NULL, NULL, 3300.0, 3564.0, 3168.0, 3036.0, 2640.0, '   1', NULL, '   1')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      119', '2025-05-12T10:32:00', 'MGOMEZ', 2640.0, 0, NULL, NULL, NULL, 3350.0, 3600.0, 3200.0, 3080.0, 2700.0, '   1', 'Alta en lista minorista', '   2')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      119', '2025-07-20T16:45:00', 'LPEREZ', 2508.0, 0, 3511.2, 3879.88, 3260.4, NULL, NULL, NULL, NULL, NULL, '   1', 'Promocion del proveedor', '')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      119', '2025-08-01T08:00:00', 'LPEREZ', 2508.0, 0, NULL, NULL, NULL, 3300.0, 3564.0, 3168.0, 3036.0, 2640.0, '   1', 'Lista sin cambios', '   1')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      119', '2025-09-15T11:20:00', 'ADMIN', 2508.0, 0, 3511.2, 3879.88, 3300.0, NULL, NULL, NULL, NULL, NULL, '   1', 'Ajuste de clase 3', '')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      119', '2025-11-03T12:00:00', 'MGOMEZ', 2900.0, 0, 4060.0, 4486.3, 3770.0, NULL, NULL, NULL, NULL, NULL, '   1', 'Aumento del proveedor', '')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      119', '2025-11-03T12:01:00', 'MGOMEZ', 2900.0, 0, NULL, NULL, NULL, 3700.0, 3980.0, 3540.0, 3400.0, 2950.0, '   1', NULL, '   2')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      119', '2026-02-10T09:40:00', 'ADMIN', 3250.0, 0, 4550.0, 5027.75, 4225.0, NULL, NULL, NULL, NULL, NULL, '   1', 'Aumento de lista del proveedor', '')
INSERT INTO V_MV_PRECIOSHIS (IDARTICULO, FechaHora, Usuario, Costo, Impuestos, precio1, precio2, precio3, precio4, precio5, precio6, precio7, precio8, Moneda, Observaciones, idLista)
    VALUES ('                      119', '2026-02-10T09:41:00', 'ADMIN', 3250.0, 0, NULL, NULL, NULL, 4062.5, 4387.5, 3900.0, 3737.5, 3250.0, '   1', NULL, '   1')
