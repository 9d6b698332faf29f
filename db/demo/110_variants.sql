-- Demo variants of Distribuidora Los Alamos: the size and colour catalogues
-- (sizes S, M, L and XL, colours BLANCO, NEGRO, ROJO and AZUL with their
-- codes, and a colour VERDE entered without a code, which the renumbering
-- gives one) and a plain T-shirt "REM01", using sizes, sold in six variants
-- by sex, size and colour: one of them suspended, one stored without its default sex,
-- size and colour (they come from its code).

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', 'TALLE_ART_S',  'S',  NULL, '                        1', 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', 'TALLE_ART_M',  'M',  NULL, '                        2', 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', 'TALLE_ART_L',  'L',  NULL, '                        3', 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', 'TALLE_ART_XL', 'XL', NULL, '                        4', 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', 'COLOR_ART_BLANCO', 'BLANCO', '16777215', '                        1', 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', 'COLOR_ART_NEGRO',  'NEGRO',  '0',        '                        2', 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', 'COLOR_ART_ROJO',   'ROJO',   '255',      '                        3', 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', 'COLOR_ART_AZUL',   'AZUL',   '16711680', '                        4', 0)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, DESCRIPCION, PoliticaNegocio) VALUES ('DATOS', 'COLOR_ART_VERDE',  'VERDE',  '32768',    NULL, 0)
-- The colour list of the variants window in list view ("1": report view).
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'TIPO_LISTA_COLORES', '2', NULL, 0)

INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('  12', 'INDUMENTARIA')
INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBase) VALUES ('12', 'INDUMENTARIA', 60)
INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBase) VALUES ('1201', 'REMERAS', 0)

-- The parent article, sold by size and colour (its "Talles / Colores" opens
-- the variants window), and its variants: code parent|sex|size code|colour code.
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor, COSTO, Moneda, TasaIVA, Suspendido, URL1, SexoDefault, TalleDefault, ColorDefault, Ubicacion_Habitual, UsaTalle)
    VALUES ('REM01', 'REMERA LISA', 'UN', '  12', '1201', '   1', NULL, 'RL-100', '2001', 4500.0, '   1', 21, 0, NULL, NULL, NULL, NULL, 'B-01-01', 1)
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor, COSTO, Moneda, TasaIVA, Suspendido, URL1, SexoDefault, TalleDefault, ColorDefault, Ubicacion_Habitual)
    VALUES ('REM01|H|2|1', 'REMERA LISA H M BLANCO', 'UN', '  12', '1201', '   1', '            7792005120014', 'RL-100-HMB', '2001', 4500.0, '   1', 21, 0, 'SI', 'H', 'M', 'BLANCO', 'B-01-01')
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor, COSTO, Moneda, TasaIVA, Suspendido, URL1, SexoDefault, TalleDefault, ColorDefault, Ubicacion_Habitual)
    VALUES ('REM01|H|2|2', 'REMERA LISA H M NEGRO', 'UN', '  12', '1201', '   1', '            7792005120021', 'RL-100-HMN', '2001', 4500.0, '   1', 21, 0, '1', 'H', 'M', 'NEGRO', 'B-01-01')
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor, COSTO, Moneda, TasaIVA, Suspendido, URL1, SexoDefault, TalleDefault, ColorDefault, Ubicacion_Habitual)
    VALUES ('REM01|H|3|1', 'REMERA LISA H L BLANCO', 'UN', '  12', '1201', '   1', '            7792005120038', 'RL-100-HLB', '2001', 4500.0, '   1', 21, 0, 'NO', 'H', 'L', 'BLANCO', 'B-01-01')
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor, COSTO, Moneda, TasaIVA, Suspendido, URL1, SexoDefault, TalleDefault, ColorDefault, Ubicacion_Habitual)
    VALUES ('REM01|M|1|3', 'REMERA LISA M S ROJO', 'UN', '  12', '1201', '   1', '            7792005120045', 'RL-100-MSR', '2001', 4500.0, '   1', 21, 0, NULL, 'M', 'S', 'ROJO', 'B-01-01')
-- Stored before the defaults were kept: sex, size and colour from its code.
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor, COSTO, Moneda, TasaIVA, Suspendido, URL1, SexoDefault, TalleDefault, ColorDefault, Ubicacion_Habitual)
    VALUES ('REM01|M|2|3', 'REMERA LISA M M ROJO', 'UN', '  12', '1201', '   1', '            7792005120052', 'RL-100-MMR', '2001', 4500.0, '   1', 21, 0, NULL, NULL, NULL, NULL, 'B-01-01')
-- Taken off the range.
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDFAMILIA, IDTIPO, CODIGOBARRA, CodigoArtProveedor, CuentaProveedor, COSTO, Moneda, TasaIVA, Suspendido, URL1, SexoDefault, TalleDefault, ColorDefault, Ubicacion_Habitual)
    VALUES ('REM01|H|4|4', 'REMERA LISA H XL AZUL', 'UN', '  12', '1201', '   1', '            7792005120069', 'RL-100-HXA', '2001', 4500.0, '   1', 21, 1, NULL, 'H', 'XL', 'AZUL', 'B-01-01')
