-- Stock of the demo T-shirt's variants in two deposits, shown by the variants
-- window's stock matrix: REM01|H|2|3 and REM01|M|2|3 differ only in sex and
-- share the cell M / ROJO. An old shirt variant whose code still carries the
-- size and colour names (CAMISA|M|MEDIANO|ROJO; its description as the parent's
-- save leaves it while the names have no codes) and the size MEDIANO entered
-- without a code, which the renumbering repairs.
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor, COSTO, Moneda, TasaIVA, Suspendido, URL1, SexoDefault, TalleDefault, ColorDefault, Ubicacion_Habitual)
    VALUES ('REM01|H|2|3', 'REMERA LISA H M ROJO', 'UN', '  12', '1201', '   1', '            7792005120076', 'RL-100-HMR', '2001', 4500.0, '   1', 21, 0, NULL, 'H', 'M', 'ROJO', 'B-01-01')

INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('REM01|H|2|1', '   1', 12)
INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('REM01|H|2|1', '   2', 4)
INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('REM01|H|2|2', '   1', 9)
INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('REM01|H|3|1', '   2', 6)
INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('REM01|M|1|3', '   1', 3)
INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('REM01|M|2|3', '   1', 5)
INSERT INTO Stk_Stock_UDKG (IDArticulo, IdDeposito, CantidadUD) VALUES ('REM01|H|2|3', '   2', 2)

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', 'TALLE_ART_MEDIANO', 'MEDIANO', NULL, NULL, 0)
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor, COSTO, Moneda, TasaIVA, Suspendido, URL1, SexoDefault, TalleDefault, ColorDefault, Ubicacion_Habitual)
    VALUES ('CAMISA', 'CAMISA OXFORD', 'UN', '  12', '12', '   1', NULL, NULL, '2001', 8200.0, '   1', 21, 0, NULL, NULL, NULL, NULL, 'B-02-01')
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor, COSTO, Moneda, TasaIVA, Suspendido, URL1, SexoDefault, TalleDefault, ColorDefault, Ubicacion_Habitual)
    VALUES ('CAMISA|M|MEDIANO|ROJO', 'CAMISA OXFORD M', 'UN', '  12', '12', '   1', NULL, NULL, '2001', 8200.0, '   1', 21, 0, NULL, 'M', 'MEDIANO', 'ROJO', 'B-02-01')
