-- Price history: one row per recorded change of an article's cost and class
-- prices, written by other programs of the suite (the item window only reads
-- it). Moneda is the currency number of the prices (the 4-character form of
-- Quendaril.Moneda), idLista the price list the change came from, Observaciones
-- the remark of the change.
CREATE TABLE V_MV_PRECIOSHIS (
    IDARTICULO     char(25)      NOT NULL,
    FechaHora      datetime      NOT NULL,
    Usuario        varchar(50)   NOT NULL DEFAULT (''),
    Costo          money         NULL,
    Impuestos      money         NULL,
    precio1        money         NULL,
    precio2        money         NULL,
    precio3        money         NULL,
    precio4        money         NULL,
    precio5        money         NULL,
    precio6        money         NULL,
    precio7        money         NULL,
    precio8        money         NULL,
    Moneda         varchar(4)    NULL,
    Observaciones  varchar(255)  NULL,
    idLista        char(4)       NULL,
    CONSTRAINT PK_V_MV_PRECIOSHIS PRIMARY KEY CLUSTERED (FechaHora, IDARTICULO, Usuario)
)
GO
