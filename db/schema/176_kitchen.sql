-- Order lines of the sale vouchers, as the kitchen and bar tickets read them:
-- the quantity ordered, how much of it the kitchen has prepared
-- (Cantidadpreparada) and the bar has served (CANTIDADAFACTURAR), and the
-- amount of one unit (IMPORTE, IMPORTE_S_IVA without VAT). ID keeps the order
-- the lines were taken in. The voucher print reads the rest: unit, line
-- total, VAT rate, quantity delivered at the counter, the "|" lists of lots
-- and series (Nro_Serie holding, position by position, each lot's quantity),
-- discount, taxes, units of the base unit and the timber price unit.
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
    IDUNIDAD           varchar(4)    NULL,
    TOTAL              money         NULL,
    ALICIVA            money         NULL,
    EntregadoMOstrador money         NULL,
    Nro_Lote           varchar(max)  NULL,
    Nro_Serie          varchar(max)  NULL,
    PorcDto            money         NULL,
    Impuestos          money         NULL,
    ControladoPor      money         NULL,
    CantidadUd         money         NULL,
    IdUnidadBase       varchar(4)    NULL,
    Equiv_UDBase       money         NULL,
    CANTIDAD_ORIGEN    money         NULL,
    Ud_Pr              varchar(10)   NULL,
    Importe_Ud         money         NULL,
    CONSTRAINT PK_V_MV_CPTEINSUMOS PRIMARY KEY CLUSTERED (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA)
)
GO
