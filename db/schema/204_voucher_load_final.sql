-- The supplier's article lines carry what the sales lines carry for loading
-- them into another voucher: the list price, the lot's origin, the quantity
-- delivered at the counter and the timber unit of price and its amount.
ALTER TABLE C_MV_CPTEINSUMOS ADD
    Precio_Lista        money        NULL,
    IdOrigen            varchar(50)  NULL,
    EntregadoMOstrador  money        NULL,
    Ud_Pr               char(4)      NULL,
    Importe_Ud          money        NULL
GO

-- The supplier's voucher names its delivery trip like the customer's.
ALTER TABLE C_MV_CPTE ADD
    IdReparto  int  NULL
GO
