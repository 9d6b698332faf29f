-- The task lines and the work diary of a voucher as its print reads them, the
-- amounts and travel data of its other concepts, and the receiver's document.

-- Labour lines of a voucher: Horas holds the task's time in minutes.
CREATE TABLE V_MV_CPTETAREAS (
    ID                    int           IDENTITY(1,1) NOT NULL,
    TC                    varchar(4)    NOT NULL,
    IDCOMPROBANTE         varchar(13)   NOT NULL,
    IDCOMPLEMENTO         int           NOT NULL DEFAULT (0),
    IDTAREA               char(4)       NOT NULL,
    SECUENCIA             int           NOT NULL,
    Descripcion           varchar(100)  NULL,
    Horas                 money         NULL,
    ValorHora             money         NULL,
    Total                 money         NULL,
    valorHora_S_Iva       money         NULL,
    descripcionadicional  varchar(max)  NULL,
    CONSTRAINT PK_V_MV_CPTETAREAS PRIMARY KEY CLUSTERED (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA, SECUENCIA)
)
GO

-- The work diary of a voucher's tasks: one entry per piece of work done.
CREATE TABLE V_MV_DIARIOS (
    ID             int           IDENTITY(1,1) NOT NULL,
    TC             varchar(4)    NOT NULL,
    IDCOMPROBANTE  varchar(13)   NOT NULL,
    IDCOMPLEMENTO  int           NOT NULL DEFAULT (0),
    IDTAREA        char(4)       NOT NULL,
    Descripcion    varchar(max)  NULL,
    Observaciones  varchar(max)  NULL,
    Minutos        int           NULL,
    CONSTRAINT PK_V_MV_DIARIOS PRIMARY KEY CLUSTERED (ID)
)
GO
CREATE INDEX IX_V_MV_DIARIOS_Tarea ON V_MV_DIARIOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDTAREA)
GO

-- Other concepts ('OC'): the amount with and without IVA, the travel date and
-- number.
ALTER TABLE V_MV_CPTE_Observ ADD
    Importe        money        NULL,
    Importe_S_IVA  money        NULL,
    fechavj        datetime     NULL,
    NroViaje       varchar(20)  NULL
GO

-- The receiver's document, as the electronic voucher's QR code names it.
ALTER TABLE V_MV_CPTE ADD
    documentotipo    varchar(4)   NULL,
    DOCUMENTONUMERO  varchar(20)  NULL
GO
