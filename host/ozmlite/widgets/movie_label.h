#pragma once

#include <QLabel>
#include <QMovie>

// Plays an animation, stretched to the label, for as long as it is visible.
class KMovieLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KMovieLabel(QWidget *parent = nullptr);

    QString movieFile() const { return m_file; }
    // A file that cannot be read leaves the label empty.
    void setMovieFile(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QString m_file;
};
