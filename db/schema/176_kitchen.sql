-- Order lines of the sale vouchers, as the kitchen and bar tickets read them:
-- the quantity ordered, how much of it the kitchen has prepared
-- (Cantidadpreparada) and the bar has served (CANTIDADAFACTURAR), and the
-- amount of one unit (IMPORTE, IMPORTE_S_IVA without VAT). ID keeps the order
-- the lines were taken in.
CREATE TABLE V_MV_CPTEINSUMOS (
    ID                 int IDENTITY(1,1) NOT NULL,
    TC                 varchar(4)    NOT NULL,
    IDCOMPROBANTE      varchar(13)   NOT NULL,
    IDCOMPLEMENTO      int           NOT NULL DEFAULT (0),
    IDARTICULO         varchar(25)   NOT NULL,
    SECUENCIA          int           NOT NULL,
    DESCRIPCION        varchar(100)  NULL,
    CANTIDAD           money         NULL,
    Cantidadpreparada  money         NULL,
    CANTIDADAFACTURAR  money         NULL,
    IMPORTE_S_IVA      money         NULL,
    IMPORTE            money         NULL,
    CONSTRAINT PK_V_MV_CPTEINSUMOS PRIMARY KEY CLUSTERED (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA)
)
GO
