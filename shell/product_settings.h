#pragma once

// The addresses and texts that name the product and its makers: the main window's Help menu
// and the about box read them here, so a distributor changes them in one place.

// The product's web address.
extern const char* const ProductWebAddress;
// The makers' e-mail address, as the about box's mail link opens it.
extern const char* const MakerMailAddress;
// Solutions built with the product.
extern const char* const SolutionsWebAddress;
// Where the user tells the makers what works and what does not.
extern const char* const QualityUrl;
// The payment service that takes the donation form, and the button the makers set up there.
extern const char* const DonationUrl;
extern const char* const DonationButtonId;
// The name shown under every role of the credits.
extern const char* const CreditName;
// The rights notice of the about box.
extern const char* const AboutNoticeText;
// The legal notice beside it, nine lines.
extern const char* const AboutLegalNotice;
