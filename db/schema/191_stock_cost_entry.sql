-- The cost-of-goods entry of a voucher's stock movements: who recorded each
-- ledger line and when, the head of the entry it belongs to (account and name
-- of the stock motive), the business unit and cash register, and for the cost
-- of sales of an invoice the invoice it comes from (type and 13-character
-- number).
ALTER TABLE MV_ASIENTOS ADD
    FechaHora_Grabacion  datetime     NULL,
    USUARIO_LOGEADO      varchar(30)  NULL,
    CABCuenta            varchar(20)  NULL,
    CABNombre            varchar(50)  NULL,
    Unegocio             char(4)      NULL,
    IdCajas              char(4)      NULL,
    TC_ORIGEN            varchar(4)   NULL,
    CPTE_ORIGEN          char(13)     NULL
GO

-- Stock motives and the account their stock movements are valued against.
CREATE TABLE V_TA_MOTIVOSTOCK (
    IDMOTIVOSTOCK   char(4)      NOT NULL,
    DESCRIPCION     varchar(50)  NULL,
    CUENTACONTABLE  varchar(20)  NULL,
    CONSTRAINT PK_V_TA_MOTIVOSTOCK PRIMARY KEY CLUSTERED (IDMOTIVOSTOCK)
)
GO
