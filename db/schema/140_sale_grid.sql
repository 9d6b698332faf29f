-- The retail window's sale-price-lists grid and the freight charge.

-- ACTUALIZABASE: a sale list kept from the base prices by another program;
-- the retail window's grid never shows it.
ALTER TABLE TormiralCAB ADD
    ACTUALIZABASE  bit  NOT NULL DEFAULT (0)
GO

-- MKTEORICO: the theoretical mark-up (percent) of the article in the list.
ALTER TABLE Tormiral ADD
    MKTEORICO  money  NULL DEFAULT (0)
GO

CREATE UNIQUE INDEX UX_Tormiral_ID ON Tormiral (ID)
GO

-- One row per article and price list with the list's attributes.
CREATE VIEW VT_MA_PRECIOS2 AS
SELECT P.IDARTICULO AS IdArticulo, P.IDLISTA AS IdLista, P.TIPOLISTA AS TipoLista,
       C.NOMBRE, C.GRUPO, C.ACTUALIZABASE, P.MKTEORICO, P.Utilidad AS UTILIDAD,
       P.PRECIO1, P.PRECIO2, P.PRECIO3, P.PRECIO4, P.PRECIO5, P.PRECIO6, P.PRECIO7, P.PRECIO8,
       P.FhOfertaDesde, P.FhOfertaHasta, P.CONIVA AS ConIVA, P.ID
FROM Tormiral P INNER JOIN TormiralCAB C ON C.IDLISTA = P.IDLISTA AND C.TIPOLISTA = P.TIPOLISTA
GO

-- Freight tariffs: Tipo 'M' an amount per cubic metre, any other an amount
-- per kilo.
CREATE TABLE V_TA_TARIFAFLETE (
    IdTARIFAFLETE  char(4)      NOT NULL,
    Descripcion    varchar(50)  NULL,
    Tipo           char(1)      NULL,
    Importe        money        NULL DEFAULT (0),
    CONSTRAINT PK_V_TA_TARIFAFLETE PRIMARY KEY CLUSTERED (IdTARIFAFLETE)
)
GO
