-- The stock card of an article: a movement may be annulled (it then stays in
-- the table but counts for nothing), movements are read by article and date,
-- and the stock reserved by delivery notes and prepared orders is kept per
-- article and deposit.
ALTER TABLE Drelkamor ADD
    ANULADO  bit  NOT NULL DEFAULT (0)
GO

CREATE INDEX IX_Drelkamor_ArticuloFecha ON Drelkamor (idarticulo, Fecha)
GO

CREATE TABLE STK_Reservas (
    IDARTICULO  char(25)  NOT NULL,
    IdDeposito  char(4)   NOT NULL,
    Cantidad    float     NULL DEFAULT (0),
    CONSTRAINT PK_STK_Reservas PRIMARY KEY CLUSTERED (IDARTICULO, IdDeposito)
)
GO
