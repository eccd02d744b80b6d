/*
 * Swaps the label's QMovie when the path changes and lets show and hide events start and stop it.
 */
#include "movie_label.h"

KMovieLabel::KMovieLabel(QWidget *parent)
    : QLabel(parent)
{
}

void KMovieLabel::setMovieFile(const QString &path)
{
    if (path == m_file)
        return;
    m_file = path;
    // clear() detaches the movie without deleting it, so the pointer must be taken first.
    QMovie *previous = movie();
    clear();
    delete previous;

    auto *next = new QMovie(path, {}, this);
    if (!next->isValid()) {
        delete next;
        return;
    }
    setScaledContents(true);
    setMovie(next);
    if (isVisible())
        next->start();
}

void KMovieLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    if (movie())
        movie()->start();
}

void KMovieLabel::hideEvent(QHideEvent *event)
{
    QLabel::hideEvent(event);
    if (movie())
        movie()->stop();
}
