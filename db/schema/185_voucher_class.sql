-- What the voucher class reads of the stored vouchers: the origin of a voucher
-- and whether it was cancelled, the header and line columns its loading copies
-- into the line grids, the purchase vouchers' lines, tasks and observations,
-- the charges applied to customer accounts, and the lines and stock movements
-- of a voucher summed per article.

-- The voucher a voucher was made from is TcOrigen, ComprobanteOrigen and
-- COMPLEMENTOORIGEN; ANULADA is set when the voucher was cancelled.
ALTER TABLE V_MV_CPTE ADD
    COMPLEMENTOORIGEN  int        NULL,
    ANULADA            bit        NOT NULL DEFAULT (0),
    IdReparto          int        NULL,
    Cotizacion         money      NULL,
    EnComodato         bit        NULL
GO

ALTER TABLE V_MV_CPTEINSUMOS ADD
    Exento              bit           NULL,
    idLista             varchar(4)    NULL,
    IdDeposito          varchar(4)    NULL,
    Presentacion        money         NULL,
    Costo               money         NULL,
    iTc                 money         NULL,
    TotalFinal          money         NULL,
    Precio_Lista        money         NULL,
    CodigoArtProveedor  varchar(25)   NULL,
    IdOrigen            int           NULL,
    Espesor             money         NULL,
    ancho               money         NULL,
    Cant_BL             money         NULL,
    CANT_KG             money         NULL,
    CANT_M3             money         NULL
GO

-- A task line's planned and actual dates, technician, priority and user, and
-- the presentation, issue, file and delivery data of its work.
ALTER TABLE V_MV_CPTETAREAS ADD
    FechaEstInicio   datetime     NULL,
    FechaEstFin      datetime     NULL,
    IdTecnico        varchar(4)   NULL,
    FechaREALInicio  datetime     NULL,
    FechaREALFin     datetime     NULL,
    Prioridad        varchar(30)  NULL,
    Usuario          varchar(50)  NULL,
    FHPRESENTACION   datetime     NULL,
    FhEmision        datetime     NULL,
    NroExp           varchar(20)  NULL,
    FhEntrega        datetime     NULL
GO

-- The account an other-concepts row is charged to.
ALTER TABLE V_MV_CPTE_Observ ADD
    Cuenta  varchar(15)  NULL
GO

ALTER TABLE C_MV_CPTE ADD
    Cotizacion    money       NULL,
    CondicionIva  varchar(4)  NULL,
    EnComodato    bit         NULL
GO

-- Purchase vouchers are told apart by the supplier's account, never by a
-- complement.
CREATE TABLE C_MV_CPTEINSUMOS (
    ID                  int IDENTITY(1,1) NOT NULL,
    TC                  varchar(4)    NOT NULL,
    IDCOMPROBANTE       varchar(13)   NOT NULL,
    CUENTA              varchar(15)   NOT NULL,
    IDARTICULO          varchar(25)   NOT NULL,
    SECUENCIA           int           NULL,
    DESCRIPCION         varchar(100)  NULL,
    CANTIDAD            money         NULL,
    CANTIDADAFACTURAR   money         NULL,
    IMPORTE_S_IVA       money         NULL,
    IMPORTE             money         NULL,
    IDUNIDAD            varchar(4)    NULL,
    TOTAL               money         NULL,
    ALICIVA             money         NULL,
    Nro_Lote            varchar(max)  NULL,
    Nro_Serie           varchar(max)  NULL,
    PorcDto             money         NULL,
    Impuestos           money         NULL,
    ControladoPor       money         NULL,
    CantidadUd          money         NULL,
    IdUnidadBase        varchar(4)    NULL,
    Equiv_UDBase        money         NULL,
    Exento              bit           NULL,
    idLista             varchar(4)    NULL,
    IdDeposito          varchar(4)    NULL,
    Presentacion        money         NULL,
    Costo               money         NULL,
    iTc                 money         NULL,
    TotalFinal          money         NULL,
    CodigoArtProveedor  varchar(25)   NULL,
    Espesor             money         NULL,
    ancho               money         NULL,
    Cant_BL             money         NULL,
    CANT_KG             money         NULL,
    CANT_M3             money         NULL,
    CONSTRAINT PK_C_MV_CPTEINSUMOS PRIMARY KEY CLUSTERED (ID)
)
GO
CREATE INDEX IX_C_MV_CPTEINSUMOS_Cpte ON C_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, CUENTA, IDARTICULO)
GO

-- Labour lines of a purchase voucher; Horas in minutes.
CREATE TABLE C_MV_CPTETAREAS (
    ID                    int IDENTITY(1,1) NOT NULL,
    TC                    varchar(4)    NOT NULL,
    IDCOMPROBANTE         varchar(13)   NOT NULL,
    CUENTA                varchar(15)   NOT NULL,
    IDTAREA               char(4)       NOT NULL,
    HORAS                 money         NOT NULL DEFAULT (0),
    Descripcion           varchar(100)  NULL,
    ValorHora             money         NULL,
    valorHora_S_Iva       money         NULL,
    Total                 money         NULL,
    CONSTRAINT PK_C_MV_CPTETAREAS PRIMARY KEY CLUSTERED (TC, IDCOMPROBANTE, CUENTA, IDTAREA, HORAS)
)
GO

CREATE TABLE C_MV_CPTE_Observ (
    ID             int IDENTITY(1,1) NOT NULL,
    TC             varchar(4)    NOT NULL,
    IDCOMPROBANTE  varchar(13)   NOT NULL,
    CUENTA         varchar(15)   NOT NULL,
    TIPO_OBS       varchar(2)    NOT NULL,
    SECUENCIA      int           NOT NULL,
    Observacion    varchar(max)  NULL,
    Importe        money         NULL,
    Importe_S_IVA  money         NULL,
    NroViaje       varchar(20)   NULL,
    CONSTRAINT PK_C_MV_CPTE_Observ PRIMARY KEY CLUSTERED (TC, IDCOMPROBANTE, CUENTA, TIPO_OBS, SECUENCIA)
)
GO

-- Charges applied to customer accounts; SALDO is what is still open of each.
CREATE TABLE V_MV_CargosAplicados (
    ID        int IDENTITY(1,1) NOT NULL,
    CUENTA    varchar(15)   NOT NULL,
    FECHA     datetime      NULL,
    CONCEPTO  varchar(100)  NULL,
    IMPORTE   money         NULL,
    SALDO     money         NULL,
    CONSTRAINT PK_V_MV_CargosAplicados PRIMARY KEY CLUSTERED (ID)
)
GO
CREATE INDEX IX_V_MV_CargosAplicados_Cuenta ON V_MV_CargosAplicados (CUENTA)
GO

-- The lines of each stored sales voucher summed per article.
CREATE VIEW VT_V_MV_CPTEINSUMOS_CONS2 AS
    SELECT TC, IDCOMPROBANTE, IDARTICULO, SUM(CANTIDAD) AS Cantidad
    FROM V_MV_CPTEINSUMOS
    GROUP BY TC, IDCOMPROBANTE, IDARTICULO
GO

-- The stock movements of each voucher summed per article.
CREATE VIEW VT_Drelkamor_Cons AS
    SELECT TC, IdComprobante AS IDCOMPROBANTE, idarticulo AS IDARTICULO, SUM(Cantidad) AS CANTIDAD
    FROM Drelkamor
    GROUP BY TC, IdComprobante, idarticulo
GO
