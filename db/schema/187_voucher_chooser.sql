-- What the voucher chooser lists: the state of the stored vouchers (approved,
-- finished, blocked, complementary, remarks, recording times, preparation),
-- the vouchers of third parties, order preparations, the stock movements of
-- deliveries in transport and the pending views of each kind of voucher.

ALTER TABLE V_MV_CPTE ADD
    APROBADO                bit           NOT NULL DEFAULT (0),
    OBSERVACIONES           varchar(max)  NULL,
    COMENTARIOS             varchar(max)  NULL,
    FechaHora_Grabacion     datetime      NULL,
    fechahora_modificacion  datetime      NULL,
    FechaPreparacion        datetime      NULL,
    IdPalm                  varchar(20)   NULL,
    COMPLEMENTARIO          bit           NOT NULL DEFAULT (0),
    FINALIZADA              bit           NOT NULL DEFAULT (0),
    BLOQUEADA               bit           NOT NULL DEFAULT (0)
GO

-- Purchase vouchers: the supplier's name as recorded, the state of an order
-- and whether it was bought under guarantee.
ALTER TABLE C_MV_CPTE ADD
    ID           int           NULL,
    NOMBRE       varchar(100)  NULL,
    ANULADA      bit           NOT NULL DEFAULT (0),
    APROBADO     bit           NOT NULL DEFAULT (0),
    FINALIZADO   bit           NOT NULL DEFAULT (0),
    COMENTARIOS  varchar(max)  NULL,
    Garantia     bit           NOT NULL DEFAULT (0)
GO

-- Accounting entries: the line of the entry (1 heads it).
ALTER TABLE MV_ASIENTOS ADD
    SECUENCIA  int  NULL
GO

-- Vouchers of third parties sent to or received from another branch; ID is
-- the internal number.
CREATE TABLE V_MV_CPTETERCEROS (
    ID             int IDENTITY(1,1) NOT NULL,
    TC             varchar(4)    NOT NULL,
    IDCOMPROBANTE  varchar(13)   NOT NULL,
    IDCOMPLEMENTO  int           NOT NULL DEFAULT (0),
    CUENTA         varchar(15)   NOT NULL,
    DETALLE        varchar(100)  NOT NULL DEFAULT (''),
    FECHA          datetime      NULL,
    Importe        money         NULL,
    FECHAENVIADO   datetime      NULL,
    FECHARECIBIDO  datetime      NULL,
    CONSTRAINT PK_V_MV_CPTETERCEROS PRIMARY KEY CLUSTERED (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, DETALLE)
)
GO

-- Order preparations: a preparation is done when fecha_finalizacion is set.
CREATE TABLE mv_preparacion (
    idpreparacion       int IDENTITY(1,1) NOT NULL,
    fecha               datetime     NULL,
    fecha_finalizacion  datetime     NULL,
    usuario             varchar(20)  NULL,
    CONSTRAINT PK_mv_preparacion PRIMARY KEY CLUSTERED (idpreparacion)
)
GO

CREATE TABLE mv_preparacion_detalles (
    id             int IDENTITY(1,1) NOT NULL,
    idpreparacion  int           NOT NULL,
    tc             varchar(4)    NOT NULL,
    idcomprobante  varchar(13)   NOT NULL,
    IdArticulo     varchar(25)   NOT NULL,
    cantidad       money         NULL,
    CONSTRAINT PK_mv_preparacion_detalles PRIMARY KEY CLUSTERED (id)
)
GO
CREATE INDEX IX_mv_preparacion_detalles_Cpte ON mv_preparacion_detalles (tc, idcomprobante, IdArticulo)
GO

-- What the lines of later vouchers applied of each article of their origin.
CREATE VIEW VT_V_MV_INSUMOS_APLICACION AS
    SELECT c.TcOrigen AS TCO_ORIGEN, c.ComprobanteOrigen AS IdComprobanteOrigen, i.IDARTICULO,
           SUM(i.CANTIDAD) AS CantidadAplicada
    FROM V_MV_CPTEINSUMOS i
    INNER JOIN V_MV_CPTE c ON c.TC = i.TC AND c.IDCOMPROBANTE = i.IDCOMPROBANTE AND c.IDCOMPLEMENTO = i.IDCOMPLEMENTO
    WHERE c.ComprobanteOrigen IS NOT NULL AND c.ANULADA = 0
    GROUP BY c.TcOrigen, c.ComprobanteOrigen, i.IDARTICULO
GO

-- Delivery notes with something still to invoice.
CREATE VIEW V_RemitosPendientes AS
    SELECT c.* FROM V_MV_CPTE c
    WHERE c.TC = 'RM' AND c.ANULADA = 0 AND c.FINALIZADA = 0 AND c.BLOQUEADA = 0
      AND EXISTS (SELECT 1 FROM V_MV_CPTEINSUMOS i WHERE i.TC = c.TC AND i.IDCOMPROBANTE = c.IDCOMPROBANTE
                  AND i.IDCOMPLEMENTO = c.IDCOMPLEMENTO AND i.CANTIDADAFACTURAR > 0)
GO

-- Suppliers' delivery notes not yet invoiced.
CREATE VIEW C_RemitosPendientes AS
    SELECT * FROM C_MV_CPTE WHERE TC = 'RMC' AND ANULADA = 0 AND FINALIZADO = 0
GO

-- Work orders still open.
CREATE VIEW V_OT_Pendientes AS
    SELECT * FROM V_MV_CPTE WHERE TC = 'OT' AND ANULADA = 0 AND FINALIZADA = 0
GO

-- Budgets neither invoiced nor cancelled.
CREATE VIEW V_PR_PENDIENTES AS
    SELECT * FROM V_MV_CPTE WHERE TC = 'PR' AND ANULADA = 0 AND FINALIZADA = 0
GO
