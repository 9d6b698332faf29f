-- The supplier's first three discounts (percent), copied into an article's
-- prices when the supplier is its usual one.
ALTER TABLE VT_PROVEEDORES ADD
    Dto1  float  NULL,
    Dto2  float  NULL,
    Dto3  float  NULL
GO
