-- Competitor price surveys and promotional offers of the articles' sale
-- rows: a price row of Tormiral links at most one of each (IDCOMPULSA,
-- IDINSERT; 0 or NULL for none), found by the identifier and the article.

-- A survey: the prices seen at up to three competitors, when and by whom
-- it was entered.
CREATE TABLE v_mv_compulsa (
    idcompulsa     int           NOT NULL,
    idarticulo     char(25)      NOT NULL,
    fechacarga     datetime      NULL,
    usuario        varchar(50)   NULL,
    competidor1    varchar(50)   NULL,
    competidor2    varchar(50)   NULL,
    competidor3    varchar(50)   NULL,
    compulsa1      money         NULL DEFAULT (0),
    compulsa2      money         NULL DEFAULT (0),
    compulsa3      money         NULL DEFAULT (0),
    observaciones  varchar(255)  NULL,
    CONSTRAINT PK_v_mv_compulsa PRIMARY KEY CLUSTERED (idcompulsa)
)
GO

CREATE INDEX IX_v_mv_compulsa_Articulo ON v_mv_compulsa (idarticulo)
GO

-- An offer: its price and the period it runs.
CREATE TABLE v_mv_insert (
    idinsert       int           NOT NULL,
    idarticulo     char(25)      NOT NULL,
    VigenciaDesde  datetime      NULL,
    VigenciaHasta  datetime      NULL,
    PrecioOferta   money         NULL,
    CONSTRAINT PK_v_mv_insert PRIMARY KEY CLUSTERED (idinsert)
)
GO

CREATE INDEX IX_v_mv_insert_Articulo ON v_mv_insert (idarticulo)
GO
