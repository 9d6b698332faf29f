-- Draft prices of the retail window: a draft row of a sale list also keeps
-- the list's quantity offers (PRECIO9 and PRECIO10 apply from CantidadOf2
-- and CantidadOf3 units).
ALTER TABLE Tormiral_BORRADOR ADD
    PRECIO9      money  NULL,
    PRECIO10     money  NULL,
    CantidadOf2  money  NULL,
    CantidadOf3  money  NULL
GO
