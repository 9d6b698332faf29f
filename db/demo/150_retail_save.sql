-- The retail save: dulce de leche (article 19) sold by the kilo and bought by
-- the box, in two categories, with stock movements (a deletion suspends it);
-- the shared equivalences every new article sold by the kilo copies (a bag of
-- 5 kilos, the gram); the rice (article 11, never moved) deletes for good.
-- Its class 1 is the supplier's list price its cost follows (no freight).
INSERT INTO Quendaril (IDARTICULO, DESCRIPCION, IDUNIDAD, IDRUBRO, IDTIPO, CODIGOBARRA, UD_CPRA, CodigoArtProveedor, CuentaProveedor, COSTO, PRECIO1, PRECIO2, Moneda, TasaIVA, Largo, CuentaContable, CuentaContableC, Ubicacion_Habitual)
    VALUES ('                       19', 'DULCE DE LECHE D''ELIA REPOSTERO 10KG', 'KG', NULL, NULL, '            7790580123451', 'CJ', 'DDL-10', '2002', 4250, 4250, NULL, '   1', 21, '90', '4.1.01', '5.1.01', 'B-01-01')
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('                       19', 'CJ', 'KG', 10, 0)
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('                       19', 'KG', 'KG', 1, 0)
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('                       19', 'BL', 'KG', 5, 1)
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS) VALUES ('                       19', 'KG', 'GR', 1000, 1)
INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES ('                       19', '   3')
INSERT INTO V_MA_ARTCATREL (IDArticulo, idcategoria) VALUES ('                       19', '   4')
INSERT INTO Drelkamor (idarticulo, Fecha, IdDeposito, TC, Cantidad, Costo, IdComprobante, Secuencia) VALUES ('                       19', '20261120', '   1', 'FC', 40, 4250, '000100004611A', 1)
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO2, IDMONEDA, CUENTAPROVEEDOR, IDARTICULOPROVEEDOR, IDUNIDAD)
    VALUES ('0002', 'MOLINOS SANTA ROSA S.A.', '                       19', 'C', 0, 4250, 5950, 6545, '   1', '2002', '                   DDL-10', 'KG')
INSERT INTO Tormiral (IDLISTA, NOMBRE, IDARTICULO, TIPOLISTA, CONIVA, COSTO, PRECIO1, PRECIO2, IDMONEDA, IDUNIDAD, ModificaPrecios)
    VALUES ('   2', 'LISTA MINORISTA', '                       19', 'V', 1, 4250, 5950, 6545, '   1', 'KG', '0123')
