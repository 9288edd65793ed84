#pragma once

#include <QFrame>
#include <string>

namespace platform {

// A raised panel that shows its caption centred, as the desktop's panels do; also a
// container for other controls.
class Panel : public QFrame {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string caption_;
};

}  // namespace platform
