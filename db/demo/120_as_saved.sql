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
    WHERE Ubicacion_Habitual IS NULL AND IDARTICULO IN ('BOLSA-50X60', '*', 'MIX-RALLADO')
-- The cost of the components of the articles whose cost is computed from them.
UPDATE Quendaril SET CostoInsumos = 7860 WHERE IDARTICULO = 'KIT-CANASTA'
