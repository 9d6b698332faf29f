-- The demo articles as the item window stores them: every unit an article
-- names has its equivalence to the base unit (a box of twelve, a bundle of
-- six boxes, a pack of ten, a dozen), every article has the identity row of its
-- base unit, the blank accounts hold the configured defaults, the stock limits
-- are the sums over the deposits, and the setting of the prices-by-percentage
-- box is stored. Saving an article that nobody changed then writes back what
-- is stored.
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS)
    SELECT q.IDARTICULO, u.UNIDAD, q.IDUNIDAD,
           CASE u.UNIDAD WHEN 'CJ' THEN 12 WHEN 'BU' THEN 72 WHEN 'PQ' THEN 10 WHEN 'DOC' THEN 12 ELSE 1 END, 0
    FROM Quendaril q
    INNER JOIN (SELECT IDARTICULO, UD_CPRA AS UNIDAD FROM Quendaril
                UNION SELECT IDARTICULO, UD_STOCK FROM Quendaril
                UNION SELECT IDARTICULO, UD_TTE FROM Quendaril
                UNION SELECT IDARTICULO, UMCB1 FROM Quendaril
                UNION SELECT IDARTICULO, UMCB2 FROM Quendaril
                UNION SELECT IDARTICULO, UMCB3 FROM Quendaril
                UNION SELECT IDARTICULO, UMCB4 FROM Quendaril) u ON u.IDARTICULO = q.IDARTICULO
    WHERE u.UNIDAD IS NOT NULL AND LTRIM(RTRIM(u.UNIDAD)) <> '' AND q.IDUNIDAD IS NOT NULL AND u.UNIDAD <> q.IDUNIDAD
      AND NOT EXISTS (SELECT * FROM S_TA_EQUIV e WHERE e.IDARTICULO = q.IDARTICULO AND e.IDUNIDAD = u.UNIDAD
                                                  AND e.IDUNIDAD_EQUIV = q.IDUNIDAD)
INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE, PARATODOS)
    SELECT q.IDARTICULO, q.IDUNIDAD, q.IDUNIDAD, 1, 0 FROM Quendaril q
    WHERE q.IDUNIDAD IS NOT NULL
      AND NOT EXISTS (SELECT * FROM S_TA_EQUIV e WHERE e.IDARTICULO = q.IDARTICULO AND e.IDUNIDAD = q.IDUNIDAD
                                                  AND e.IDUNIDAD_EQUIV = q.IDUNIDAD)
UPDATE Quendaril SET CuentaContable = '4.1.01' WHERE CuentaContable IS NULL OR LTRIM(RTRIM(CuentaContable)) = ''
UPDATE Quendaril SET CuentaContableC = '5.1.01' WHERE CuentaContableC IS NULL OR LTRIM(RTRIM(CuentaContableC)) = ''
UPDATE Quendaril SET PUNTOPEDIDO = (SELECT SUM(Minimo) FROM V_TA_DEPOSITO_MM m WHERE m.IdArticulo = Quendaril.IDARTICULO),
                     PuntoMaximo = (SELECT SUM(Maximo) FROM V_TA_DEPOSITO_MM m WHERE m.IdArticulo = Quendaril.IDARTICULO)
    WHERE EXISTS (SELECT * FROM V_TA_DEPOSITO_MM m WHERE m.IdArticulo = Quendaril.IDARTICULO)
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES ('DATOS', 'RESPETAPORCENTAJE', 'NO', NULL, 0)
-- The usual storage place of the articles that have a position in the deposit.
UPDATE Quendaril SET Ubicacion_Habitual = 'A-01-01' WHERE IDARTICULO = '                        1'
UPDATE Quendaril SET Ubicacion_Habitual = 'A-01-02' WHERE IDARTICULO IN ('                        4', '                        5')
UPDATE Quendaril SET Ubicacion_Habitual = 'B-01-01'
    WHERE IDARTICULO IN ('                        2', '                        3', '                        6', '                        7',
                         '                        8', '                        9', '                       25', 'KIT-CANASTA')
UPDATE Quendaril SET Ubicacion_Habitual = 'C-01-01' WHERE IDARTICULO = '                       14'
UPDATE Quendaril SET Ubicacion_Habitual = 'B-01-01'
    WHERE Ubicacion_Habitual IS NULL AND IDARTICULO IN ('                       10', '                       11', '                       12',
        '                       13', 'CEM-40', 'TAL-IMP13', 'PINT-LAT20', 'PEBD-FILM', 'EXTRUSION', 'IMP-1COLOR')
UPDATE Quendaril SET Ubicacion_Habitual = 'B-01-01'
    WHERE Ubicacion_Habitual IS NULL AND IDARTICULO IN ('BOLSA-50X60', '*', 'MIX-RALLADO', '                       16',
        '                       17', '                       18', 'CAJA-HERR')
-- The cost of the components of the articles whose cost is computed from them.
UPDATE Quendaril SET CostoInsumos = 7860 WHERE IDARTICULO = 'KIT-CANASTA'
-- Articles of a family with a price policy hold that policy and the prices it
-- gives (confirming the family applies it).
UPDATE Quendaril SET PoliticaPrecios = '1000', PRECIO1 = 38.5, PRECIO2 = 46.55, PRECIO3 = 42.75, PRECIO5 = 36.8
    WHERE IDARTICULO = '                        4'
UPDATE Quendaril SET PoliticaPrecios = '1000', PRECIO1 = 5670, PRECIO2 = 6860.7, PRECIO3 = 6300, PRECIO5 = 5418
    WHERE IDARTICULO = '                      106'
UPDATE Quendaril SET PoliticaPrecios = '1000', PRECIO1 = 4927.5, PRECIO2 = 5962.3, PRECIO3 = 5475, PRECIO5 = 4708.5
    WHERE IDARTICULO = '                      107'
UPDATE Quendaril SET PoliticaPrecios = '1000', PRECIO1 = 2835, PRECIO2 = 3430.35, PRECIO3 = 3150, PRECIO5 = 2709
    WHERE IDARTICULO = '                      108'
UPDATE Quendaril SET PoliticaPrecios = '1000', PRECIO1 = 3928.7, PRECIO2 = 4753.7, PRECIO3 = 4365.2, PRECIO5 = 3754.05,
    Ubicacion_Habitual = 'A-01-02' WHERE IDARTICULO = 'BOLSA-T100'
UPDATE Quendaril SET PoliticaPrecios = '1000', PRECIO1 = 12380.05, PRECIO2 = 14979.85, PRECIO3 = 13755.6, PRECIO5 = 11829.85,
    Ubicacion_Habitual = 'A-01-02' WHERE IDARTICULO = 'KIT-FIJ'
-- The general margin of the sale class (price 1) as its price gives it from
-- the cost: a new cost then keeps the article's margin.
UPDATE Quendaril SET UTILIDAD = ROUND((PRECIO1 / COSTO - 1) * 100, 2)
    WHERE COSTO > 0 AND PRECIO1 > 0 AND (UTILIDAD IS NULL OR UTILIDAD = 0)
-- Articles of a rubro sold by the scale are weighed: the scale code in their
-- bar code is the form the save gives a weighed article, not an EAN-13.
UPDATE Quendaril SET Pesable = 1
    WHERE IDRUBRO IN (SELECT IDRUBRO FROM V_TA_RUBROS WHERE pesable = 'SI') AND (Pesable IS NULL OR Pesable = 0)
