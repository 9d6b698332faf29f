-- Stock limits of an article per deposit: the item window shows the sums over
-- all deposits as the article's minimum and maximum.
CREATE TABLE V_TA_DEPOSITO_MM (
    IdArticulo   char(25)  NOT NULL,
    IdDeposito   char(4)   NOT NULL,
    Minimo       float     NULL DEFAULT (0),
    Maximo       float     NULL DEFAULT (0),
    CONSTRAINT PK_V_TA_DEPOSITO_MM PRIMARY KEY CLUSTERED (IdArticulo, IdDeposito)
)
GO
