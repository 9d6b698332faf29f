-- Lookups: the reorder point and picture path of an article, the article
-- view the lookup dialogs read, the missing-article reports, and the status
-- and deposit tables looked up by name.

-- PUNTOPEDIDO the stock below which the article is reordered; RutaImagen the
-- article's picture as stored (a Windows path).
ALTER TABLE Quendaril ADD
    PUNTOPEDIDO  money         NULL DEFAULT (0),
    RutaImagen   varchar(255)  NULL
GO

-- The article view of the lookups.
CREATE VIEW VT_MA_ARTICULOS AS SELECT * FROM Quendaril
GO

-- Articles reported missing from stock (F12 in an article lookup).
CREATE TABLE V_MV_FALTANTES (
    ID           int           IDENTITY(1,1) NOT NULL,
    FechaHora    datetime      NULL,
    IdArticulo   char(25)      NULL,
    Descripcion  varchar(100)  NULL,
    Usuario      varchar(50)   NULL,
    CONSTRAINT PK_V_MV_FALTANTES PRIMARY KEY CLUSTERED (ID)
)
GO

-- Voucher and order states; Tipo groups them by the kind of document.
CREATE TABLE V_TA_STATUS (
    CodigoEstado  char(4)      NOT NULL,
    Descripcion   varchar(60)  NULL,
    Tipo          smallint     NULL DEFAULT (0),
    CONSTRAINT PK_V_TA_STATUS PRIMARY KEY CLUSTERED (CodigoEstado)
)
GO

-- Deposits; Unidad the business unit the deposit belongs to.
CREATE TABLE V_TA_DEPOSITO (
    IdDeposito   char(4)      NOT NULL,
    Descripcion  varchar(60)  NULL,
    Unidad       char(4)      NULL,
    CONSTRAINT PK_V_TA_DEPOSITO PRIMARY KEY CLUSTERED (IdDeposito)
)
GO
