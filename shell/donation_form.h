#pragma once

#include <string>

// What the about box's donation button sends to the payment service.
struct DonationRequest {
    std::string url;
    std::string body;     // form-URL encoded fields
    std::string headers;  // header lines, each ending in CR LF
};

// Letters, digits and @ ! $ ' ( ) * - . _ stay, a blank becomes "+", every other byte "%xx"
// with lower-case hex digits.
std::string FormUrlEncode(const std::string& text);

// The donation for the product titled atitle.
DonationRequest MakeDonationRequest(const std::string& atitle);

// A page holding the request as a form that posts it from the user's browser: one hidden
// field per field of the body, encoded as the header's content type says.
std::string DonationPage(const DonationRequest& request);

// Writes the page for atitle into the user's data folder and opens it in the browser; false
// when it could not be written or opened.
bool PostDonationForm(const std::string& atitle);
