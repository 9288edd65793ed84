/*
 * Defines the values of the product-naming constants declared in the header: the web, mail and
 * solutions addresses, the feedback page, the donation service and its button, the credit name and
 * the two about-box notices. Each is a constant pointer to a string literal, so it lives for the
 * whole run.
 */
#include "shell/product_settings.h"

const char* const ProductWebAddress = "https://curveworkshop.example/";
const char* const MakerMailAddress = "mailto:info@curveworkshop.example";
const char* const SolutionsWebAddress = "https://curveworkshop.example/solutions";
const char* const QualityUrl = "https://curveworkshop.example/feedback";
const char* const DonationUrl = "https://payments.example.org/donate";
const char* const DonationButtonId = "CW-DONATE-0001";
const char* const CreditName = "The CurveWorkshop team";
const char* const AboutNoticeText = "Copyright (c) the CurveWorkshop developers. All rights reserved.";
// The adjacent literals join into one string whose embedded line breaks set where each of the nine
// lines ends.
const char* const AboutLegalNotice =
    "Warning: this computer program is\n"
    "protected by copyright law and\n"
    "international treaties.\n"
    "Unauthorised copying or\n"
    "distribution of this program, or\n"
    "of any part of it, may result in\n"
    "severe civil and criminal\n"
    "penalties, and will be prosecuted\n"
    "to the maximum extent of the law.";
