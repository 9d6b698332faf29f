-- The sale dialogs' tables: the instalment plans of each card account and the
-- provinces that perceptions are owed to.

-- One row per plan of a card account: the number of instalments and the
-- surcharge percentage charged for it.
CREATE TABLE TA_MONEDAS_BILLETE (
    CUENTA        varchar(20)    NOT NULL,
    Denominacion  int            NOT NULL,
    Recargo       decimal(9, 4)  NULL,
    CONSTRAINT PK_TA_MONEDAS_BILLETE PRIMARY KEY CLUSTERED (CUENTA, Denominacion)
)
GO

-- Provinces (states) by code.
CREATE TABLE TA_ESTADOS (
    codigo       char(4)      NOT NULL,
    Descripcion  varchar(50)  NULL,
    CONSTRAINT PK_TA_ESTADOS PRIMARY KEY CLUSTERED (codigo)
)
GO
