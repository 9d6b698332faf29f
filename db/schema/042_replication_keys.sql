-- Draft prices: prices prepared for an article, kept apart from the live price
-- rows of Tormiral. TIPOLISTA 'B' is the article's draft base row (its IDLISTA
-- is blank); any other kind is the draft row of a sale list ('V' for the rows
-- the cost propagation writes). A row is addressed by article, kind and list;
-- all the rows of an article by IDARTICULO alone, which is how an article's
-- deletion reaches its draft rows on the points of sale.

CREATE TABLE Tormiral_BORRADOR (
    IDARTICULO           char(25)      NOT NULL,
    TIPOLISTA            char(1)       NOT NULL,
    IDLISTA              char(4)       NOT NULL DEFAULT (''),
    NOMBRE               varchar(100)  NULL,
    descripcionarticulo  varchar(100)  NULL,
    UTILIDAD             money         NULL,
    COSTO                money         NULL,
    PRECIO1              money         NULL,
    PRECIO2              money         NULL,
    PRECIO3              money         NULL,
    PRECIO4              money         NULL,
    PRECIO5              money         NULL,
    PRECIO6              money         NULL,
    PRECIO7              money         NULL,
    PRECIO8              money         NULL,
    DTO1                 money         NULL,
    DTO2                 money         NULL,
    DTO3                 money         NULL,
    DTO4                 money         NULL,
    DTO5                 money         NULL,
    REC1                 money         NULL,
    REC2                 money         NULL,
    REC3                 money         NULL,
    IMPUESTOS            money         NULL,
    TASAIVA              money         NULL,
    POLITICAPRECIOS      varchar(20)   NULL,
    DESDETRIGGER         smallint      NULL DEFAULT (0),
    FhOfertaDesde        datetime      NULL,
    FhOfertaHasta        datetime      NULL,
    Usuario              varchar(50)   NULL,
    CONSTRAINT PK_Tormiral_BORRADOR PRIMARY KEY CLUSTERED (IDARTICULO, TIPOLISTA, IDLISTA)
)
GO
