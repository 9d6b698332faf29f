-- Saving an article: the picture flags and the row number of the article
-- table, the full price-row layout of the price lists, the stock movements
-- whose cost the first cost of an article fills, and the bill of materials
-- with rows numbered by the database.

-- Imagen 1 when the article has a stored picture; ModificoImagen 1 when its
-- picture was replaced (the web shop uploads it again); id the article's
-- number, from which the automatic bar code is made (empty while it has none).
ALTER TABLE Quendaril ADD
    Imagen          bit  NULL DEFAULT (0),
    ModificoImagen  bit  NULL DEFAULT (0),
    id              int  NULL
GO

-- GRUPO: the group of sale lists a list belongs to (empty: none).
ALTER TABLE TormiralCAB ADD
    GRUPO  varchar(50)  NULL
GO

-- The rest of a price row: ID numbers the rows; descripcionarticulo, RUBRO,
-- TIPO and POLITICAPRECIOS are copied from the article when it enters the
-- sale lists, with its discounts DTO1 to DTO5 and surcharges REC1 to REC3
-- (percent); IDCOMPULSA and IDINSERT link a sale row to a competitor survey
-- and to an offer.
ALTER TABLE Tormiral ADD
    ID                   int           IDENTITY(1,1) NOT NULL,
    descripcionarticulo  varchar(100)  NULL,
    DTO1                 money         NULL DEFAULT (0),
    DTO2                 money         NULL DEFAULT (0),
    DTO3                 money         NULL DEFAULT (0),
    DTO4                 money         NULL DEFAULT (0),
    DTO5                 money         NULL DEFAULT (0),
    REC1                 money         NULL DEFAULT (0),
    REC2                 money         NULL DEFAULT (0),
    REC3                 money         NULL DEFAULT (0),
    POLITICAPRECIOS      varchar(4)    NULL,
    RUBRO                char(4)       NULL,
    TIPO                 char(4)       NULL,
    IDCOMPULSA           int           NULL,
    IDINSERT             int           NULL
GO

-- Stock movements: one row per movement of an article in a deposit. A
-- movement recorded before the article had a cost carries Costo 0.
CREATE TABLE Drelkamor (
    IdMovimiento  int           IDENTITY(1,1) NOT NULL,
    idarticulo    char(25)      NOT NULL,
    Fecha         datetime      NULL,
    IdDeposito    char(4)       NULL,
    TC            varchar(4)    NULL,
    Cantidad      float         NULL DEFAULT (0),
    Costo         money         NULL DEFAULT (0),
    CONSTRAINT PK_Drelkamor PRIMARY KEY CLUSTERED (IdMovimiento)
)
GO

CREATE INDEX IX_Drelkamor_Articulo ON Drelkamor (idarticulo)
GO

-- Bill of materials: the item window writes an article's component rows
-- without a line number, so Renglon is given by the database.
DROP TABLE V_MA_INSUMOS
GO

CREATE TABLE V_MA_INSUMOS (
    IdArticulo        char(25)  NOT NULL,
    Renglon           int       IDENTITY(1,1) NOT NULL,
    IdArticuloInsumo  char(25)  NOT NULL,
    IdUnidadInsumo    char(4)   NULL,
    Cantidad          float     NULL,
    ClasePR           smallint  NULL DEFAULT (0),
    CONSTRAINT PK_V_MA_INSUMOS PRIMARY KEY CLUSTERED (IdArticulo, Renglon)
)
GO

CREATE INDEX IX_V_MA_INSUMOS_Insumo ON V_MA_INSUMOS (IdArticuloInsumo)
GO
