-- Stock balance of each article by deposit, warehouse position and lot, in the
-- article's base unit. A row without position holds the deposit's stock that
-- lies in no position.
CREATE TABLE AC_SALDOSLAYOUT (
    iddeposito    char(4)        NOT NULL,
    idarticulo    char(25)       NOT NULL,
    idposicion    varchar(20)    NULL,
    nrolote       varchar(25)    NULL,
    idunidadbase  char(4)        NULL,
    saldo         decimal(18,4)  NULL DEFAULT (0)
)
GO

CREATE INDEX IX_AC_SALDOSLAYOUT ON AC_SALDOSLAYOUT (idarticulo, iddeposito, idposicion)
GO
