-- Browse grid of the item windows: the article's date of creation and date of
-- its last cost change, and the view vt_pl_articulos that the browse tab pages
-- through (Articulo, the article code, is its key).

ALTER TABLE Quendaril ADD
    FhAlta         datetime  NULL,
    FhUltimoCosto  datetime  NULL
GO

CREATE VIEW vt_pl_articulos AS
SELECT a.IDARTICULO     AS Articulo,
       a.DESCRIPCION    AS Descripcion,
       r.DESCRIPCION    AS Rubro,
       f.DESCRIPCION    AS Familia,
       a.IDUNIDAD       AS Unidad,
       a.COSTO          AS Costo,
       a.FhAlta         AS FhAlta,
       a.FhUltimoCosto  AS FhUltimoCosto
FROM Quendaril a
LEFT JOIN V_TA_RUBROS r ON r.IDRUBRO = a.IDRUBRO
LEFT JOIN V_TA_FAMILIAS f ON f.IDFAMILIA = a.IDFAMILIA
GO
